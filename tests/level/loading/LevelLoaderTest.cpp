#include "level/loading/LevelLoader.h"

#include <gtest/gtest.h>

#include <string>

#include "level/persistence/PlayerPreferences.h"
#include "platform/services/LogCapture.h"
#include "tests/level/LevelTestContent.h"

namespace tarn {
namespace {

class LevelLoaderTest : public ::testing::Test {
 protected:
  // The label goes with the Boot scene, so what it showed is read from the trace.
  LevelLoaderTest() {
    engine_.GetTrace().SetSink([this](const std::string& line) {
      const Json record = Json::parse(line);
      if (record.at("kind") == "ui") shown_ = record.at("text");
    });
  }

  // Boots into an empty Boot scene and adds the loader the way the Boot scene holds it.
  LevelLoader& Boot() {
    EXPECT_TRUE(engine_.LoadSceneNow("Boot"));
    // Drops the text of the previous case, so that a loader that shows nothing cannot pass on an
    // old value.
    shown_.clear();
    Text& label = engine_.CreateObject("LevelLabel").AddComponent<Text>();
    LevelLoader& loader = engine_.CreateObject("LevelLoader").AddComponent<LevelLoader>();
    loader.levelsData = &content_.Levels();
    loader.text = &label;
    return loader;
  }

  Engine engine_;
  // Built from engine_, so it has to stay declared after it.
  LevelTestContent content_{engine_, 3};
  std::string shown_;
};

TEST_F(LevelLoaderTest, ShowsTheStoredIndexAndLoadsItsLevel) {
  struct Case {
    bool stored;
    int index;
    const char* label;
    const char* scene;
  };
  const Case cases[] = {
      {false, 0, "0", "Level1"},
      {true, 0, "0", "Level1"},
      {true, 2, "2", "Level3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    engine_.Prefs().DeleteAll();
    // The first case leaves the key absent and the second stores 0; both must show "0" and load
    // Level1.
    if (c.stored) PlayerPreferences::SetLastLevelIndex(engine_.Prefs(), c.index);
    LogCapture log(engine_.GetLog());
    Boot();
    engine_.Frame(0.02f);
    EXPECT_EQ(shown_, c.label);
    EXPECT_EQ(engine_.ActiveScene(), c.scene);
    EXPECT_TRUE(log.Errors().empty());
  }
}

// A stored index that names no playable level (written by a game with more levels, or by
// hand) falls back to the first level, and that is stored: else the label shows an index
// that is not played and the next increase wraps from it back to the first level again.
TEST_F(LevelLoaderTest, IndexOfNoPlayableLevelFallsBackToTheFirstLevelAndStoresIt) {
  struct Case {
    int stored;
    const char* error;
  };
  const Case cases[] = {
      {7, "\"Level8\" (stored level index 7) is not a level of data/LevelsData.json"},
      {-2, "\"Level-1\" (stored level index -2) is not a level of data/LevelsData.json"},
      {3, "\"Level4\" (stored level index 3) is not in the build list"},
  };
  // A fourth level whose scene the build list lacks.
  content_.Levels().levels.push_back("Level4");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    PlayerPreferences::SetLastLevelIndex(engine_.Prefs(), c.stored);
    LogCapture log(engine_.GetLog());
    Boot();
    engine_.Frame(0.02f);
    EXPECT_EQ(shown_, "0");
    EXPECT_EQ(engine_.ActiveScene(), "Level1");
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(log.HasError(c.error)) << log.Errors()[0];
    EXPECT_EQ(PlayerPreferences::GetLastLevelIndex(engine_.Prefs()), 0);
    content_.Levels().IncreaseLevel();
    EXPECT_EQ(content_.Levels().GetCurrentLevelName(), "Level2");
  }
}

TEST_F(LevelLoaderTest, MissingReferencesAreReportedAndNothingLoads) {
  struct Case {
    bool withData, withText;
    const char* error;
  };
  const Case cases[] = {
      {false, true, "Levels data is not set"},
      {true, false, "Level label text is not set"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    LogCapture log(engine_.GetLog());
    LevelLoader& loader = Boot();
    // Cleared after Boot() but before the frame, which works because the loader looks at its
    // references during the frame.
    if (!c.withData) loader.levelsData = nullptr;
    if (!c.withText) loader.text = nullptr;
    engine_.Frame(0.02f);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{c.error}));
    EXPECT_EQ(engine_.ActiveScene(), "Boot");
  }
}

}  // namespace
}  // namespace tarn
