#include "platform/camera/VirtualCameraSystem.h"

#include <algorithm>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"

namespace tarn {

VirtualCameraSystem& VirtualCameraSystem::Of(Engine& engine) {
  auto& system = engine.Global<VirtualCameraSystem>();
  if (system.engine_ == nullptr) {
    system.engine_ = &engine;
    // The system lives as long as the engine's globals, which outlive its hooks.
    engine.AddStageHook(FrameStage::Camera, [&system] { system.Choose(); });
  }
  return system;
}

void VirtualCameraSystem::Add(VirtualCamera& camera) {
  enabled_.emplace_back(&camera);
  Raise(camera);
}

void VirtualCameraSystem::Remove(VirtualCamera& camera) {
  std::erase_if(enabled_, [&camera](const Handle<VirtualCamera>& h) { return h.Get() == &camera; });
}

void VirtualCameraSystem::Raise(VirtualCamera& camera) {
  camera.raisedAt_ = ++raises_;
}

void VirtualCameraSystem::Choose() {
  VirtualCamera* chosen = nullptr;
  for (const auto& handle : enabled_) {
    VirtualCamera* c = handle.Get();
    // One whose destruction was asked for is already gone for the choice, as for searches.
    if (c == nullptr || !c->IsActiveAndEnabled() || c->IsDestroying() ||
        c->GetGameObject().IsDestroying())
      continue;
    if (chosen == nullptr || c->priority_ > chosen->priority_ ||
        (c->priority_ == chosen->priority_ && c->raisedAt_ > chosen->raisedAt_))
      chosen = c;
  }
  const bool changed = chosen != live_.Get() || (chosen == nullptr && hasLive_);
  if (changed) {
    live_ = chosen;
    hasLive_ = chosen != nullptr;
    if (chosen != nullptr) Raise(*chosen);
    Trace::OrderedJson fields;
    fields["live"] = chosen != nullptr ? Trace::OrderedJson(chosen->GetGameObject().Path())
                                       : Trace::OrderedJson(nullptr);
    engine_->GetTrace().Record("camera", fields);
  }
  // Looking up the main camera walks the scene, so skip it while there is nothing to do.
  if (chosen == nullptr && !changed) return;
  Camera* main = Camera::Main(*engine_);
  CameraBrain* brain = main != nullptr ? main->GetComponent<CameraBrain>() : nullptr;
  if (brain != nullptr && brain->IsActiveAndEnabled()) brain->Place(chosen);
}

}  // namespace tarn
