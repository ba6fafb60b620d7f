/*
 * Checks how PlayerPreferences maps its settings onto integer keys of a PreferenceStore. Values
 * set through the typed functions are read back both through them and as raw integers, where the
 * default of -1 keeps a missing key from passing as a stored 0. Each test gets a fresh store, so
 * its first read sees a missing key.
 */
#include "level/persistence/PlayerPreferences.h"

#include <gtest/gtest.h>

#include "platform/services/Log.h"

namespace tarn {
namespace {

class PlayerPreferencesTest : public ::testing::Test {
 protected:
  Log log_;
  PreferenceStore prefs_{log_};
};

TEST_F(PlayerPreferencesTest, SwitchesAreOnOnlyWhenStoredAsOne) {
  using Get = bool (*)(const PreferenceStore&);
  using Set = void (*)(PreferenceStore&, bool);
  struct Switch {
    const char* key;
    Get get;
    Set set;
  };
  const Switch switches[] = {
      {"soundEnabled", &PlayerPreferences::GetSoundEnabled, &PlayerPreferences::SetSoundEnabled},
      {"vibrationEnabled", &PlayerPreferences::GetVibrationEnabled,
       &PlayerPreferences::SetVibrationEnabled},
  };
  for (const Switch& s : switches) {
    SCOPED_TRACE(s.key);
    EXPECT_FALSE(s.get(prefs_));
    s.set(prefs_, true);
    EXPECT_EQ(prefs_.GetInt(s.key, -1), 1);
    EXPECT_TRUE(s.get(prefs_));
    s.set(prefs_, false);
    EXPECT_EQ(prefs_.GetInt(s.key, -1), 0);
    EXPECT_FALSE(s.get(prefs_));
    // The setter writes just 0 or 1. A 2 must read as off, so the getter cannot simply test for
    // nonzero.
    prefs_.SetInt(s.key, 2);
    EXPECT_FALSE(s.get(prefs_));
  }
}

TEST_F(PlayerPreferencesTest, FirstLaunchIsStoredInverted) {
  EXPECT_TRUE(PlayerPreferences::IsFirstLaunch(prefs_));
  PlayerPreferences::SetFirstLaunch(prefs_, false);
  // A stored 1 means that the first launch is over, which lets a missing key read as a first
  // launch.
  EXPECT_EQ(prefs_.GetInt("firstLaunch", -1), 1);
  EXPECT_FALSE(PlayerPreferences::IsFirstLaunch(prefs_));
  PlayerPreferences::SetFirstLaunch(prefs_, true);
  EXPECT_EQ(prefs_.GetInt("firstLaunch", -1), 0);
  EXPECT_TRUE(PlayerPreferences::IsFirstLaunch(prefs_));
}

TEST_F(PlayerPreferencesTest, LastLevelIndexReadsZeroWhenMissing) {
  EXPECT_EQ(PlayerPreferences::GetLastLevelIndex(prefs_), 0);
  PlayerPreferences::SetLastLevelIndex(prefs_, 6);
  EXPECT_EQ(prefs_.GetInt("lastLevelIndex", -1), 6);
  EXPECT_EQ(PlayerPreferences::GetLastLevelIndex(prefs_), 6);
}

}  // namespace
}  // namespace tarn
