/*
 * Maps settings and progress to ints under fixed keys in a preference store that the caller passes
 * in. It holds no state of its own, so each getter asks the store again.
 */
#include "level/persistence/PlayerPreferences.h"

namespace tarn {

bool PlayerPreferences::GetSoundEnabled(const PreferenceStore& prefs) {
  return prefs.GetInt(kSoundEnabled) == 1;
}

void PlayerPreferences::SetSoundEnabled(PreferenceStore& prefs, bool enabled) {
  prefs.SetInt(kSoundEnabled, enabled ? 1 : 0);
}

bool PlayerPreferences::GetVibrationEnabled(const PreferenceStore& prefs) {
  return prefs.GetInt(kVibrationEnabled) == 1;
}

void PlayerPreferences::SetVibrationEnabled(PreferenceStore& prefs, bool enabled) {
  prefs.SetInt(kVibrationEnabled, enabled ? 1 : 0);
}

bool PlayerPreferences::IsFirstLaunch(const PreferenceStore& prefs) {
  // Any nonzero value, not only 1, counts as launched before.
  return prefs.GetInt(kFirstLaunch) == 0;
}

void PlayerPreferences::SetFirstLaunch(PreferenceStore& prefs, bool firstLaunch) {
  // Inverted so that a store without the key reads as a first launch.
  prefs.SetInt(kFirstLaunch, firstLaunch ? 0 : 1);
}

int PlayerPreferences::GetLastLevelIndex(const PreferenceStore& prefs) {
  // Returned as stored, with no range check; LevelsData::IncreaseLevel wraps an index outside its
  // list to 0.
  return prefs.GetInt(kLastLevelIndex);
}

void PlayerPreferences::SetLastLevelIndex(PreferenceStore& prefs, int index) {
  prefs.SetInt(kLastLevelIndex, index);
}

}  // namespace tarn
