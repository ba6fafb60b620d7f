#pragma once

#include <string>
#include <vector>

#include "level/data/Chapter.h"
#include "level/data/ChaptersData.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Handle.h"

namespace tarn {

/// The level catalogue and the player's place in it. The place is the stored
/// "lastLevelIndex" preference (0-based), read again by every call that says so, so
/// every holder of this asset sees the same level.
class LevelsData final : public DataAsset {
  TARN_KIND(LevelsData, DataAsset)

 public:
  /// Authored; may be unset (then there are no chapters).
  Handle<ChaptersData> chaptersData;
  /// Authored: one entry per level, in play order. Only their count is used (the names
  /// are not read): the scene of level index i is "Level{i+1}", which must be in the build
  /// list.
  std::vector<std::string> levels;

  /// Reads the stored level index.
  void LoadData();
  /// LoadData, then the index (0-based).
  int GetCurrentLevelIndex();
  /// LoadData, then the index when it is a level whose scene is in the build list (when the
  /// engine has content). Otherwise logs an error naming the scene, the index and `object`
  /// and `component` (who asked), stores index 0 and returns it: a bad stored index plays the
  /// first level, and the next increase goes on from there.
  int GetPlayableLevelIndex(const std::string& object, const std::string& component);
  /// LoadData, then moves to the next level, back to 0 after the last one, and stores it.
  void IncreaseLevel();
  /// "Level{index+1}" for the index last read (does not read again).
  std::string GetCurrentLevelName() const;
  /// The first chapter containing the cached index (not read again; GetCurrentLevelIndex
  /// refreshes it), both ends included; null when none does or chaptersData is unset.
  /// Valid while chaptersData is unchanged.
  const Chapter* GetCurrentChapter() const;
  /// The authored list's problem (empty when none): a game needs at least one level.
  std::string LevelsProblem() const;
  /// Each level whose scene is missing from the content's build list, at its item of
  /// "levels".
  void CheckFields(DecodeContext& ctx, const RefusedFields& refused) override;

 private:
  int _currentLevel = 0;
};

}  // namespace tarn
