/*
 * On start, shows the stored level index and asks the engine for the matching scene, or for the
 * first level when the content lacks that scene. Both handles must be set, or Start throws before
 * anything is shown or loaded.
 */
#include "level/loading/LevelLoader.h"

#include <stdexcept>
#include <string>

#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/KindBuilder.h"

namespace tarn {

namespace {
constexpr const char* kFirstLevel = "Level1";
}  // namespace

TARN_DEFINE_KIND(LevelLoader) {
  kind.Field("levelsData", &LevelLoader::levelsData).Field("text", &LevelLoader::text);
}

void LevelLoader::Start() {
  LevelsData* data = levelsData.Get();
  if (data == nullptr) throw std::runtime_error("Levels data is not set");
  Text* label = text.Get();
  if (label == nullptr) throw std::runtime_error("Level label text is not set");

  // Refreshes the index cached in the asset, which GetCurrentLevelName below relies on; in the
  // other order the scene could be named from a stale index.
  const int index = data->GetCurrentLevelIndex();
  label->SetText(std::to_string(index));

  std::string scene = data->GetCurrentLevelName();
  Engine& engine = GetEngine();
  // Without content there is no list to check against, so the name is passed on as it is.
  if (const Content* content = engine.GetContent();
      content != nullptr && !content->HasScene(scene)) {
    engine.GetLog().Error("Level scene \"" + scene + "\" (stored level index " +
                              std::to_string(index) + ") is not in the build list; loading " +
                              kFirstLevel + " instead",
                          GetGameObject().Path(), std::string(GetKind().Name()));
    scene = kFirstLevel;
  }
  engine.LoadScene(std::move(scene));
}

}  // namespace tarn
