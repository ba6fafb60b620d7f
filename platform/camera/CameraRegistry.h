#pragma once
// CameraRegistry: every awoken Camera of one engine, so that finding the main camera looks
// at the few cameras instead of every object. A camera joins at Awake (before which its
// object is not yet live and active) and leaves at OnDestroy; whether it counts as the main
// one is decided at each look, from its state then.

#include <vector>

#include "platform/core/Handle.h"

namespace tarn {

class Camera;
class Engine;

class CameraRegistry {
 public:
  static CameraRegistry& Of(Engine& engine);

  void Add(Camera& camera);
  void Remove(Camera& camera);
  /// In the order they joined.
  const std::vector<Handle<Camera>>& Cameras() const { return cameras_; }

 private:
  std::vector<Handle<Camera>> cameras_;
};

}  // namespace tarn
