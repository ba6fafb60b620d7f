#pragma once

#include <string_view>

#include "platform/services/PreferenceStore.h"

namespace tarn {

/// The player's saved settings and progress, as ints in the preference store.
/// Missing keys read as 0.
class PlayerPreferences {
 public:
  PlayerPreferences() = delete;

  static constexpr std::string_view kSoundEnabled = "soundEnabled";
  static constexpr std::string_view kVibrationEnabled = "vibrationEnabled";
  static constexpr std::string_view kFirstLaunch = "firstLaunch";
  static constexpr std::string_view kLastLevelIndex = "lastLevelIndex";

  /// On only when the stored value is 1 (so off until first set).
  static bool GetSoundEnabled(const PreferenceStore& prefs);
  static void SetSoundEnabled(PreferenceStore& prefs, bool enabled);
  /// On only when the stored value is 1 (so off until first set).
  static bool GetVibrationEnabled(const PreferenceStore& prefs);
  static void SetVibrationEnabled(PreferenceStore& prefs, bool enabled);

  /// True while the stored value is 0 (also when missing); stored inverted, 0 = first.
  static bool IsFirstLaunch(const PreferenceStore& prefs);
  static void SetFirstLaunch(PreferenceStore& prefs, bool firstLaunch);

  /// 0-based index of the level to play; 0 when missing.
  static int GetLastLevelIndex(const PreferenceStore& prefs);
  static void SetLastLevelIndex(PreferenceStore& prefs, int index);
};

}  // namespace tarn
