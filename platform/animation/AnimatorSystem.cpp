#include "platform/animation/AnimatorSystem.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"

namespace tarn {

AnimatorSystem& AnimatorSystem::Of(Engine& engine) {
  auto& system = engine.Global<AnimatorSystem>();
  if (system.engine_ == nullptr) {
    system.engine_ = &engine;
    // The system lives as long as the engine's globals, which outlive its hooks.
    engine.AddStageHook(FrameStage::Animate, [&system] { system.PoseAll(); });
  }
  return system;
}

void AnimatorSystem::Add(Animator& animator) {
  enabled_.emplace_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
  std::erase_if(enabled_, [&animator](const Handle<Animator>& h) { return h.Get() == &animator; });
}

void AnimatorSystem::PoseAll() {
  const float dt = engine_->Time().DeltaTime();
  // Posing calls nothing that enables or disables animators, so the list holds still.
  for (const Handle<Animator>& handle : enabled_)
    if (Animator* a = handle.Get(); a != nullptr && a->IsActiveAndEnabled()) a->Advance(dt);
}

}  // namespace tarn
