#include "level/handlers/LevelCompleteHandler.h"

#include <gtest/gtest.h>

#include "level/persistence/PlayerPreferences.h"
#include "platform/services/LogCapture.h"
#include "tests/level/LevelTestContent.h"

namespace tarn {
namespace {

TEST(LevelCompleteHandlerTest, StoresTheNextIndexAndLoadsItsLevel) {
  struct Case {
    int stored, next;
    const char* scene;
  };
  const Case cases[] = {
      {3, 4, "Level5"},
      {8, 9, "Level10"},
      {9, 0, "Level1"},  // after the last level the game starts over
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    Engine engine;
    LevelTestContent content(engine, 10);
    ASSERT_TRUE(engine.LoadSceneNow("Boot"));
    auto& handler = engine.CreateObject("LevelFlow").AddComponent<LevelCompleteHandler>();
    handler.levelsData = &content.Levels();
    PlayerPreferences::SetLastLevelIndex(engine.Prefs(), c.stored);

    // Through the registered operations, as a level's completion event calls them.
    const Kind& kind = handler.GetKind();
    kind.FindOperations("IncreaseLastLevelIndex").at(0)->invoke(handler, nullptr);
    EXPECT_EQ(PlayerPreferences::GetLastLevelIndex(engine.Prefs()), c.next);
    // This call is followed by a frame because the scene is checked only once the frame has run.
    // Stored 3 has become 4 by now, and index 4 is Level5.
    kind.FindOperations("LoadNextLevel").at(0)->invoke(handler, nullptr);
    engine.Frame(0.02f);
    EXPECT_EQ(engine.ActiveScene(), c.scene);
  }
}

// A run started at a level (--scene) has no LevelLoader before it: LoadNextLevel reads the
// stored index itself, and one that is no playable level goes to the first, as at boot.
TEST(LevelCompleteHandlerTest, LoadNextLevelReadsTheStoredIndexItself) {
  struct Case {
    int stored;
    const char* scene;
    const char* error;  // or null
    int storedAfter;
  };
  const Case cases[] = {
      {1, "Level2", nullptr, 1},
      {2, "Level3", nullptr, 2},
      {7, "Level1", "\"Level8\" (stored level index 7) is not a level of", 0},
      {-1, "Level1", "\"Level0\" (stored level index -1) is not a level of", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Engine engine;
    LevelTestContent content(engine, 3);
    ASSERT_TRUE(engine.LoadSceneNow("Level3"));
    LogCapture log(engine.GetLog());
    auto& handler = engine.CreateObject("LevelFlow").AddComponent<LevelCompleteHandler>();
    handler.levelsData = &content.Levels();
    PlayerPreferences::SetLastLevelIndex(engine.Prefs(), c.stored);

    handler.LoadNextLevel();
    engine.Frame(0.02f);
    EXPECT_EQ(engine.ActiveScene(), c.scene);
    EXPECT_EQ(PlayerPreferences::GetLastLevelIndex(engine.Prefs()), c.storedAfter);
    if (c.error == nullptr) {
      EXPECT_TRUE(log.Errors().empty());
    } else {
      ASSERT_EQ(log.Errors().size(), 1u);
      EXPECT_TRUE(log.HasError(c.error)) << log.Errors()[0];
    }
  }
}

TEST(LevelCompleteHandlerTest, MissingLevelsDataThrows) {
  Engine engine;
  auto& handler = engine.CreateObject("LevelFlow").AddComponent<LevelCompleteHandler>();
  EXPECT_THROW(handler.IncreaseLastLevelIndex(), std::runtime_error);
  EXPECT_THROW(handler.LoadNextLevel(), std::runtime_error);
  EXPECT_TRUE(engine.PendingScene().empty());
}

}  // namespace
}  // namespace tarn
