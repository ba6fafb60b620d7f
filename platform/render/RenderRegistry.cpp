/*
 * Keeps dense lists of what can be drawn, with each object holding its own registrySlot_ as the
 * mark that it is listed. For renderers the slot is a real index, shared by renderers_ and
 * drawRevisions_, which therefore must change together. Lights and particle systems use it as a
 * flag, 0 for listed and -1 for not. Remove ignores objects that are not listed, while Add asserts
 * that they are not.
 */
#include "platform/render/RenderRegistry.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Engine.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace tarn {

RenderRegistry::RenderRegistry() : particleLook_(std::make_unique<Material>()) {
  particleLook_->lit = false;
  particleLook_->transparent = true;
}

RenderRegistry::~RenderRegistry() = default;

RenderRegistry& RenderRegistry::Of(Engine& engine) {
  return engine.Global<RenderRegistry>();
}

void RenderRegistry::Add(MeshRenderer& renderer) {
  assert(renderer.registrySlot_ < 0);
  renderer.registrySlot_ = static_cast<int32_t>(renderers_.size());
  renderers_.emplace_back(&renderer);
  drawRevisions_.push_back(0);
  ++rendererRevision_;
}

void RenderRegistry::Remove(MeshRenderer& renderer) {
  const int32_t slot = renderer.registrySlot_;
  if (slot < 0) return;
  assert(renderers_[static_cast<size_t>(slot)].Get() == &renderer);
  // Filling the gap from the back avoids shifting: removing slot 1 of 4 moves slot 3 to 1. If the
  // removed renderer is itself the last, it is copied onto itself and given its slot again, so
  // setting the slot to -1 must stay after the move.
  renderers_[static_cast<size_t>(slot)] = renderers_.back();
  drawRevisions_[static_cast<size_t>(slot)] = drawRevisions_.back();
  if (MeshRenderer* moved = renderers_[static_cast<size_t>(slot)].Get())
    moved->registrySlot_ = slot;
  renderers_.pop_back();
  drawRevisions_.pop_back();
  renderer.registrySlot_ = -1;
  ++rendererRevision_;
}

void RenderRegistry::DrawChanged(const MeshRenderer& renderer) {
  if (renderer.registrySlot_ >= 0) ++drawRevisions_[static_cast<size_t>(renderer.registrySlot_)];
}

void RenderRegistry::Add(Light& light) {
  assert(light.registrySlot_ < 0);
  light.registrySlot_ = 0;
  lights_.emplace_back(&light);
}

void RenderRegistry::Add(ParticleSystem& particles) {
  assert(particles.registrySlot_ < 0);
  particles.registrySlot_ = 0;
  particles_.emplace_back(&particles);
}

void RenderRegistry::Remove(ParticleSystem& particles) {
  if (particles.registrySlot_ < 0) return;
  particles.registrySlot_ = -1;
  particles_.erase(
      std::remove(particles_.begin(), particles_.end(), Handle<ParticleSystem>(&particles)),
      particles_.end());
}

void RenderRegistry::Remove(Light& light) {
  if (light.registrySlot_ < 0) return;
  light.registrySlot_ = -1;
  lights_.erase(std::remove(lights_.begin(), lights_.end(), Handle<Light>(&light)), lights_.end());
}

}  // namespace tarn
