#include "level/loading/LevelLoader.h"

#include <stdexcept>
#include <string>

#include "level/persistence/PlayerPreferences.h"
#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/KindBuilder.h"
#include "platform/core/QuotedText.h"

namespace tarn {

namespace {
constexpr const char* kFirstLevel = "Level1";
}  // namespace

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
  if (data == nullptr) throw std::runtime_error("Levels data is not set");
  Text* label = text.Get();
  if (label == nullptr) throw std::runtime_error("Level label text is not set");

  int index = data->GetCurrentLevelIndex();
  std::string scene = data->GetCurrentLevelName();
  Engine& engine = GetEngine();
  const Content* content = engine.GetContent();
  std::string missing;
  if (index < 0 || static_cast<size_t>(index) >= data->levels.size())
    missing = "is not a level of " + data->DebugName();
  else if (content != nullptr && !content->HasScene(scene))
    missing = "is not in the build list";
  if (!missing.empty()) {
    // The first level is stored too, so that the progress shown and the next increase
    // follow the level played.
    engine.GetLog().Error("Level scene " + Quoted(scene) + " (stored level index " +
                              std::to_string(index) + ") " + missing + "; loading " + kFirstLevel +
                              " and storing level index 0",
                          GetGameObject().Path(), std::string(GetKind().Name()));
    PlayerPreferences::SetLastLevelIndex(engine.Prefs(), 0);
    index = 0;
    scene = kFirstLevel;
  }
  label->SetText(std::to_string(index));
  engine.LoadScene(std::move(scene));
}

}  // namespace tarn
