#pragma once
// AnimatorSystem: the engine's record of its enabled animators. At the animate stage,
// after the frame's updates and timed routines and before its late updates, it has
// each one on an active object advance by the frame's scaled delta and pose its bones,
// in the order they were enabled.

#include <vector>

#include "platform/core/Handle.h"

namespace tarn {

class Animator;
class Engine;

class AnimatorSystem {
 public:
  /// The engine's system; the first call hooks it into the frame's animate stage.
  static AnimatorSystem& Of(Engine& engine);

  /// Poses every enabled animator now (the animate stage calls it every frame).
  void PoseAll();

 private:
  friend class Animator;
  void Add(Animator& animator);
  void Remove(Animator& animator);

  Engine* engine_ = nullptr;
  std::vector<Handle<Animator>> enabled_;
};

}  // namespace tarn
