#pragma once
// RenderRegistry: the engine's enabled mesh renderers, lights and particle systems on active
// objects, kept
// as they enable and disable, so that drawing walks a dense list instead of searching the
// scene. The order of renderers is not meaningful (removal swaps the last one in); lights
// and particle systems stay in the order they were enabled.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Handle.h"

namespace tarn {

class Engine;
class Light;
class Material;
class MeshRenderer;
class ParticleSystem;

class RenderRegistry {
 public:
  static RenderRegistry& Of(Engine& engine);

  void Add(MeshRenderer& renderer);
  void Remove(MeshRenderer& renderer);
  void Add(Light& light);
  void Remove(Light& light);
  void Add(ParticleSystem& particles);
  void Remove(ParticleSystem& particles);

  const std::vector<Handle<MeshRenderer>>& Renderers() const { return renderers_; }
  /// Changes whenever a renderer is added or removed.
  uint64_t RendererRevision() const { return rendererRevision_; }
  /// Per renderer, in the order of Renderers(): changes whenever what it draws may have
  /// (its materials, its filter's mesh; a mesh's geometry has its own revision). Kept here
  /// rather than in the renderers so that checking them all reads one small array.
  const std::vector<uint32_t>& DrawRevisions() const { return drawRevisions_; }
  void DrawChanged(const MeshRenderer& renderer);
  const std::vector<Handle<Light>>& Lights() const { return lights_; }
  const std::vector<Handle<ParticleSystem>>& ParticleSystems() const { return particles_; }
  /// How particles without a material of their own are drawn: unlit and blended, so that
  /// their colour's alpha fades them. Lives as long as the engine, as frames point to it.
  const Material& ParticleLook() const { return *particleLook_; }

  RenderRegistry();
  ~RenderRegistry();

 private:
  std::unique_ptr<Material> particleLook_;
  std::vector<Handle<MeshRenderer>> renderers_;
  std::vector<uint32_t> drawRevisions_;
  uint64_t rendererRevision_ = 0;
  std::vector<Handle<Light>> lights_;
  std::vector<Handle<ParticleSystem>> particles_;
};

}  // namespace tarn
