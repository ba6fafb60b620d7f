#pragma once
// SceneLoader: replaces one engine's current scene by a scene of its content folder.
// The next scene is staged first (built, checked, no lifecycle calls); only when it
// has no problems is the current scene unloaded and the staged roots activated. The
// staged roots are held by handle, so a callback of the old scene that destroys one
// of them cannot leave the loader pointing at freed memory.

#include <string>

namespace tarn {

class Engine;

class SceneLoader {
 public:
  explicit SceneLoader(Engine& engine) : engine_(engine) {}
  SceneLoader(const SceneLoader&) = delete;
  SceneLoader& operator=(const SceneLoader&) = delete;

  /// Asks for `name` at the end of the current frame (a later request wins).
  void Request(std::string name) { pending_ = std::move(name); }
  /// Loads the requested scene, if any.
  void LoadPending();
  /// Loads `name` now. False, with every problem logged, when the scene is unknown,
  /// has problems, or a load is already under way; the current scene then stays.
  bool LoadNow(const std::string& name);

  const std::string& Active() const { return active_; }
  const std::string& Pending() const { return pending_; }
  int Failed() const { return failed_; }

 private:
  Engine& engine_;
  std::string active_;
  std::string pending_;
  int failed_ = 0;
  int depth_ = 0;
};

}  // namespace tarn
