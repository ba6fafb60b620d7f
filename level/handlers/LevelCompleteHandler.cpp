#include "level/handlers/LevelCompleteHandler.h"

#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/KindBuilder.h"

namespace tarn {

TARN_DEFINE_KIND(LevelCompleteHandler) {
  kind.Field("levelsData", &LevelCompleteHandler::levelsData)
      .Check<&LevelCompleteHandler::LevelsDataProblem>("levelsData")
      .Op<&LevelCompleteHandler::IncreaseLastLevelIndex>("IncreaseLastLevelIndex")
      .Op<&LevelCompleteHandler::LoadNextLevel>("LoadNextLevel");
}

std::string LevelCompleteHandler::LevelsDataProblem() const {
  return levelsData.Get() == nullptr ? "a LevelCompleteHandler needs \"levelsData\""
                                     : std::string();
}

LevelsData& LevelCompleteHandler::Data() const {
  LevelsData* data = levelsData.Get();
  // Thrown here so that neither operation dereferences a null asset.
  if (data == nullptr) throw std::runtime_error("Levels data is not set");
  return *data;
}

void LevelCompleteHandler::IncreaseLastLevelIndex() {
  Data().IncreaseLevel();
}

void LevelCompleteHandler::LoadNextLevel() {
  // Read here, not taken from an earlier call: a run started at a level (--scene) has had no
  // LevelLoader to read it.
  LevelsData& data = Data();
  data.GetPlayableLevelIndex(GetGameObject().Path(), std::string(GetKind().Name()));
  GetEngine().LoadScene(data.GetCurrentLevelName());
}

}  // namespace tarn
