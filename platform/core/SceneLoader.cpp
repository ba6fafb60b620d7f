/*
 * Stages the wanted scene, unloads the current one and then activates the staged roots that still
 * exist; each refused or failed load adds one to failed_.
 */
#include "platform/core/SceneLoader.h"

#include <utility>
#include <vector>

#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/ReentrancyGuard.h"

namespace tarn {

void SceneLoader::LoadPending() {
  if (pending_.empty()) return;
  // Emptied before the load, so that a Request made by a callback during it is kept for the next
  // LoadPending.
  const std::string scene = std::exchange(pending_, {});
  LoadNow(scene);
}

bool SceneLoader::LoadNow(const std::string& name) {
  Log& log = engine_.GetLog();
  if (depth_ > 0) {
    log.Error("Scene \"" + name + "\" cannot be loaded while another scene loads; use LoadScene");
    ++failed_;
    return false;
  }
  // Held until the last root is activated, so a LoadNow from a callback on the way is refused
  // above.
  ReentrancyGuard guard(depth_);
  Content* content = engine_.GetContent();
  if (content == nullptr) {
    log.Error("Scene \"" + name + "\" cannot be loaded: no content folder is set");
    ++failed_;
    return false;
  }
  std::vector<Handle<GameObject>> roots;
  {
    std::vector<GameObject*> staged;
    if (!content->StageScene(name, engine_, staged)) {
      ++failed_;
      return false;
    }
    roots.assign(staged.begin(), staged.end());
  }
  engine_.UnloadScene();
  active_ = name;
  engine_.Time().MarkLevelLoaded();
  engine_.GetTrace().Scene(name);
  for (const auto& root : roots)
    if (GameObject* go = root.Get()) engine_.ActivateLoaded(*go);
  return true;
}

}  // namespace tarn
