#pragma once

#include <string>

#include "level/data/LevelsData.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace tarn {

/// Wired to a level's completion: moves the stored progress on and loads the next level.
class LevelCompleteHandler final : public Component {
  TARN_KIND(LevelCompleteHandler, Component)

 public:
  /// Authored; required (a problem of the file when left out or null): both operations
  /// need it.
  Handle<LevelsData> levelsData;

  std::string LevelsDataProblem() const;

  /// Stores the next level index (back to 0 after the last level).
  void IncreaseLastLevelIndex();
  /// Reads the stored level index and loads its scene at the end of the frame; an index that
  /// is no playable level loads the first level and stores 0, as the LevelLoader does.
  void LoadNextLevel();

 private:
  LevelsData& Data() const;
};

}  // namespace tarn
