/*
 * Checks how level progress, chapter lookup and the content check for level data behave. The
 * fixture creates its assets directly in an engine and changes the stored level index behind the
 * asset's back, which brings out the difference between the stored index and the one the asset has
 * cached. The tests of content problems instead write a small folder of files, check it in a
 * separate engine and compare the messages.
 */
#include "level/data/LevelsData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/data/ChaptersData.h"
#include "level/persistence/PlayerPreferences.h"
#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "tests/support/SceneFixture.h"

namespace tarn {
namespace {

class LevelsDataTest : public ::testing::Test {
 protected:
  LevelsDataTest()
      : levels_(engine_.CreateAsset<LevelsData>("LevelsData")),
        chapters_(engine_.CreateAsset<ChaptersData>("ChaptersData")) {
    // The chapters are not linked to the levels here; the chapter test sets that reference itself.
    levels_.levels = {"Level1", "Level2", "Level3"};
  }
  // Writes the preference alone. The asset's cached index stays as it was until a call that reads
  // the store.
  void Store(int index) { PlayerPreferences::SetLastLevelIndex(engine_.Prefs(), index); }

  // Must stay the first member: members are initialised in declaration order, and both references
  // are bound to assets this engine creates.
  Engine engine_;
  LevelsData& levels_;
  ChaptersData& chapters_;
};

TEST_F(LevelsDataTest, CurrentIndexFollowsTheStoreAndNameFollowsTheLastRead) {
  // With nothing stored the index reads as 0. The call also refreshes the cache, from which
  // GetCurrentLevelName takes its index.
  EXPECT_EQ(levels_.GetCurrentLevelIndex(), 0);
  EXPECT_EQ(levels_.GetCurrentLevelName(), "Level1");
  Store(2);
  EXPECT_EQ(levels_.GetCurrentLevelName(), "Level1");  // not read again
  EXPECT_EQ(levels_.GetCurrentLevelIndex(), 2);
  EXPECT_EQ(levels_.GetCurrentLevelName(), "Level3");
}

TEST_F(LevelsDataTest, IncreaseStoresTheNextIndexWrappingAfterTheLast) {
  struct Case {
    int stored, next;
  };
  // With three levels, 2 + 1 = 3 is past the end and becomes 0. An index outside the list restarts
  // at 0 as well: 7 does not become 8 % 3 = 2, and -3 does not become -2.
  const Case cases[] = {{0, 1}, {1, 2}, {2, 0}, {7, 0}, {-3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Store(c.stored);
    levels_.IncreaseLevel();
    EXPECT_EQ(PlayerPreferences::GetLastLevelIndex(engine_.Prefs()), c.next);
    // No index read comes between, so IncreaseLevel has to update the cache as well as the store.
    // For a stored 0 the next index is 1 and the name "Level2".
    EXPECT_EQ(levels_.GetCurrentLevelName(), "Level" + std::to_string(c.next + 1));
  }
  // An empty list has no next level; the call must cope with that and leave 0 stored.
  levels_.levels.clear();
  Store(0);
  levels_.IncreaseLevel();
  EXPECT_EQ(PlayerPreferences::GetLastLevelIndex(engine_.Prefs()), 0);
}

TEST_F(LevelsDataTest, CurrentChapterIsTheFirstContainingTheCachedIndex) {
  // Start and end are both inclusive, and list order decides between chapters that share an index.
  // Overlap covers 3 to 6, yet 4 gives Streets and 5 gives Docks because those come earlier in the
  // list.
  chapters_.chapters = {{"Streets", 0, 4, {}}, {"Docks", 5, 9, {}}, {"Overlap", 3, 6, {}}};
  levels_.chaptersData = &chapters_;
  struct Case {
    int stored;
    const char* chapter;  // null: none
  };
  const Case cases[] = {
      {0, "Streets"}, {4, "Streets"}, {5, "Docks"}, {9, "Docks"}, {12, nullptr}, {-1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Store(c.stored);
    // Copies the stored index into the cache. GetCurrentChapter does not read the store, so
    // without this call it would answer for the previous case.
    levels_.LoadData();
    const Chapter* chapter = levels_.GetCurrentChapter();
    if (c.chapter == nullptr) {
      EXPECT_EQ(chapter, nullptr);
    } else {
      // ASSERT rather than EXPECT, because the next line dereferences the pointer.
      ASSERT_NE(chapter, nullptr);
      EXPECT_EQ(chapter->name, c.chapter);
    }
  }
  // The cache is not refreshed: a stored index written behind its back is not seen.
  Store(5);
  levels_.LoadData();
  Store(0);
  // The store now holds 0, which would give Streets; Docks shows that the cached 5 was used.
  ASSERT_NE(levels_.GetCurrentChapter(), nullptr);
  EXPECT_EQ(levels_.GetCurrentChapter()->name, "Docks");
  // Without chapter data the lookup returns null, even though the cached index is a valid one.
  levels_.chaptersData = nullptr;
  EXPECT_EQ(levels_.GetCurrentChapter(), nullptr);
}

TEST(ChapterTest, SizeIsEndMinusStart) {
  EXPECT_EQ((Chapter{"Docks", 5, 9, {}}.GetChapterSize()), 4);
  EXPECT_EQ((Chapter{"One", 3, 3, {}}.GetChapterSize()), 0);
}

TEST(LevelDataKindsTest, FieldsAreRegisteredAndCurrentLevelIsNot) {
  const Kind& levels = LevelsData::StaticKind();
  ASSERT_NE(levels.FindField("levels"), nullptr);
  EXPECT_EQ(levels.FindField("levels")->TypeName(), "list of string");
  EXPECT_EQ(levels.FindField("chaptersData")->TypeName(), "reference to ChaptersData");
  // FindField gives null for a name that is not registered, so content cannot set this one as a
  // field.
  EXPECT_EQ(levels.FindField("_currentLevel"), nullptr);
  EXPECT_EQ(ChaptersData::StaticKind().FindField("chapters")->TypeName(), "list of Chapter");
  // The kind is looked up by name in the global registry, so the test needs no PlayerData type.
  for (const char* f :
       {"idleStateSpeed", "runStateSpeed", "meleeFightStateSpeed", "rangeFightStateSpeed"})
    EXPECT_NE(Registry::Global().Find("PlayerData")->FindField(f), nullptr) << f;
}

// The problems --check finds in a content folder of the scenes Boot and Level1, a
// LevelsData of one level, and `file` written as `json`: each as its place and message.
std::vector<std::string> ProblemsWith(const char* file, const std::string& json) {
  test::TempContent folder;
  folder.WriteBuild({"Boot", "Level1"});
  folder.Write("scenes/Boot.json", R"({"objects": []})");
  folder.Write("scenes/Level1.json", R"({"objects": []})");
  folder.Write("data/LevelsData.json", R"({"type": "LevelsData", "levels": ["Level1"]})");
  // Written last, so a case that names one of the files above replaces it while the others stay
  // valid. Problems found then come from the case's own file or from what it no longer matches.
  folder.Write(file, json);
  // A fresh engine for each call keeps assets loaded for one case out of the next.
  Engine scratch;
  std::vector<std::string> found;
  for (const Problem& p : Content(folder.Root()).CheckAll(scratch)) {
    const std::string line = p.ToString();
    // Drops what comes before the place inside the file, so expectations need not name the file.
    // Adding 2 skips the colon and the space but keeps the slash: "x.json: /levels: m" becomes
    // "/levels: m". A line without such a place is kept whole, so it still shows up as an
    // unexpected problem.
    const size_t at = line.find(": /");
    found.push_back(at == std::string::npos ? line : line.substr(at + 2));
  }
  return found;
}

// Level data that no game can play is a problem of its file: no levels, or a chapter
// whose indexes are negative or end before they start.
TEST(LevelDataKindsTest, LevelDataThatCannotPlayIsAProblemOfItsFile) {
  struct Case {
    const char* file;
    const char* json;
    const char* problem;  // empty: none
  } cases[] = {
      {"data/LevelsData.json", R"({"type": "LevelsData", "levels": []})",
       "/levels: a LevelsData needs at least one level"},
      {"data/LevelsData.json", R"({"type": "LevelsData", "levels": ["Level1"]})", ""},
      {"data/ChaptersData.json",
       R"({"type": "ChaptersData", "chapters": [{"name": "A", "startLevelIndex": 5,
          "endLevelIndex": 1}]})",
       "/chapters: chapter 0 (\"A\") ends at level index 1, before it starts at 5"},
      {"data/ChaptersData.json",
       R"({"type": "ChaptersData", "chapters": [{"name": "A", "startLevelIndex": 0,
          "endLevelIndex": 0}, {"name": "B", "startLevelIndex": -1, "endLevelIndex": 2}]})",
       "/chapters: chapter 1 (\"B\") starts at level index -1; indexes are 0 or more"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    std::string all;
    for (const std::string& p : ProblemsWith(c.file, c.json)) all += p + "\n";
    // A case without a problem needs the whole output to be empty, since a search for empty text
    // would succeed whatever was reported. The other cases look for their message anywhere in the
    // output and tolerate further problems beside it.
    if (std::string(c.problem).empty())
      EXPECT_EQ(all, "");
    else
      EXPECT_NE(all.find(c.problem), std::string::npos) << all;
  }
}

// What the level kinds need besides their own fields: each level's scene in the build
// list, the LevelsData of the loader and of the completion handler. A chapter's refused
// field is its own problem only: the other chapters, and that chapter's other fields, are
// still judged, and the default left in its place is not.
TEST(LevelDataKindsTest, WhatALevelNeedsIsAProblemAtItsPlace) {
  // In the refused-field case, chapter 3 has the end -4 but its start -1.5 was refused, so the two
  // are not compared; the 7 is refused yet still counts as chapter 2. In the missing-fields case,
  // chapter 2 has no start, which counts as 0, so its end of -1 comes before it, while 4 to 4 is a
  // valid chapter of one level.
  struct Case {
    const char* name;
    const char* file;
    std::string json;
    std::vector<std::string> problems;
  } cases[] = {
      {"a level scene missing from the build list",
       "data/LevelsData.json",
       R"({"type": "LevelsData", "levels": ["Level1", "Level2", "Level3"]})",
       {"/levels/1: level index 1 is the scene \"Level2\", which is not in the build list",
        "/levels/2: level index 2 is the scene \"Level3\", which is not in the build list"}},
      {"a loader without levelsData",
       "scenes/Boot.json",
       R"({"objects": [{"name": "L", "components": [{"type": "Text", "id": "t"},
          {"type": "LevelLoader", "text": "#t"}]}]})",
       {"/objects/0/components/1/levelsData: a LevelLoader needs \"levelsData\""}},
      {"a loader with levelsData null, without text",
       "scenes/Boot.json",
       R"({"objects": [{"name": "L", "components": [{"type": "LevelLoader",
          "levelsData": null}]}]})",
       {"/objects/0/components/0/levelsData: a LevelLoader needs \"levelsData\"",
        "/objects/0/components/0/text: a LevelLoader needs \"text\""}},
      {"a completion handler without levelsData",
       "scenes/Boot.json",
       R"({"objects": [{"name": "F", "components": [{"type": "LevelCompleteHandler"}]}]})",
       {"/objects/0/components/0/levelsData: a LevelCompleteHandler needs \"levelsData\""}},
      {"a wrong reference is reported once",
       "scenes/Boot.json",
       R"({"objects": [{"name": "F", "id": "f", "components": [{"type": "LevelCompleteHandler",
          "levelsData": "#f"}]}]})",
       {"/objects/0/components/0/levelsData: \"#f\" is a GameObject, but a LevelsData is "
        "needed here"}},
      {"a chapter's refused field",
       "data/ChaptersData.json",
       R"({"type": "ChaptersData", "chapters": [
          {"name": "A", "startLevelIndex": 3, "endLevelIndex": "x"},
          {"name": "B", "startLevelIndex": 5, "endLevelIndex": 1},
          7,
          {"name": "D", "startLevelIndex": -1.5, "endLevelIndex": -4}]})",
       {"/chapters/0/endLevelIndex: expected an int, got a string (\"x\")",
        "/chapters/2: expected a Chapter object, got a number (7)",
        "/chapters/3/startLevelIndex: expected a whole number, got -1.5",
        "/chapters: chapter 1 (\"B\") ends at level index 1, before it starts at 5"}},
      // A left-out end is not judged as the 0 left in its place; a left-out start is the
      // first level.
      {"a chapter's missing fields",
       "data/ChaptersData.json",
       R"({"type": "ChaptersData", "chapters": [
          {"startLevelIndex": 2},
          {"name": "B", "endLevelIndex": 3},
          {"name": "C", "endLevelIndex": -1},
          {"startLevelIndex": 4, "endLevelIndex": 4},
          {"name": "D", "startLevelIndex": 6, "endLevelIndex": 5}]})",
       {"/chapters/0: a Chapter needs \"endLevelIndex\"",
        "/chapters: chapter 2 (\"C\") ends at level index -1, before it starts at 0",
        "/chapters: chapter 4 (\"D\") ends at level index 5, before it starts at 6"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Compares the complete lists, so an extra, repeated or reordered problem fails too. Problems
    // of single fields come before those of a chapter's range, which is why chapter 3's refused
    // start is listed ahead of chapter 1's range.
    EXPECT_EQ(ProblemsWith(c.file, c.json), c.problems);
  }
}

}  // namespace
}  // namespace tarn
