#pragma once
// RenderRegistry: the engine's enabled mesh renderers and lights on active objects, kept
// as they enable and disable, so that drawing walks a dense list instead of searching the
// scene. The order of renderers is not meaningful (removal swaps the last one in); lights
// stay in the order they were enabled.

#include <vector>

#include "platform/core/Handle.h"

namespace tarn {

class Engine;
class Light;
class MeshRenderer;

class RenderRegistry {
 public:
  static RenderRegistry& Of(Engine& engine);

  void Add(MeshRenderer& renderer);
  void Remove(MeshRenderer& renderer);
  void Add(Light& light);
  void Remove(Light& light);

  const std::vector<Handle<MeshRenderer>>& Renderers() const { return renderers_; }
  const std::vector<Handle<Light>>& Lights() const { return lights_; }

 private:
  std::vector<Handle<MeshRenderer>> renderers_;
  std::vector<Handle<Light>> lights_;
};

}  // namespace tarn
