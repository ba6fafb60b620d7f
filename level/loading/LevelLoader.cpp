/*
 * On its first frame, settles which level is playable through LevelsData, shows that index and
 * requests the level's scene.
 */
#include "level/loading/LevelLoader.h"

#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/KindBuilder.h"

namespace tarn {

TARN_DEFINE_KIND(LevelLoader) {
  kind.Field("levelsData", &LevelLoader::levelsData)
      .Field("text", &LevelLoader::text)
      .Check<&LevelLoader::LevelsDataProblem>("levelsData")
      .Check<&LevelLoader::TextProblem>("text");
}

std::string LevelLoader::LevelsDataProblem() const {
  return levelsData.Get() == nullptr ? "a LevelLoader needs \"levelsData\"" : std::string();
}

std::string LevelLoader::TextProblem() const {
  return text.Get() == nullptr ? "a LevelLoader needs \"text\"" : std::string();
}

void LevelLoader::Start() {
  LevelsData* data = levelsData.Get();
  // Both handles are tested before the index is read, so a missing label throws before anything is
  // stored or loaded.
  if (data == nullptr) throw std::runtime_error("Levels data is not set");
  Text* label = text.Get();
  if (label == nullptr) throw std::runtime_error("Level label text is not set");

  // Must precede GetCurrentLevelName below: it refreshes the cached index, or resets it to 0, and
  // the name follows.
  const int index =
      data->GetPlayableLevelIndex(GetGameObject().Path(), std::string(GetKind().Name()));
  label->SetText(std::to_string(index));
  GetEngine().LoadScene(data->GetCurrentLevelName());
}

}  // namespace tarn
