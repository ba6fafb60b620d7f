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
  /// Loads the scene of the current level at the end of the frame.
  void LoadNextLevel();

 private:
  LevelsData& Data() const;
};

}  // namespace tarn
