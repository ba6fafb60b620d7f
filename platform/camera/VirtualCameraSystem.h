#pragma once
// VirtualCameraSystem: the engine's record of its enabled virtual cameras. Once per
// frame, at the camera stage right after the late updates, it chooses the live one
// (see VirtualCamera), writes a "camera" trace record when the choice changed, and has
// the main camera's CameraBrain, if it has an enabled one, place the camera.

#include <cstdint>
#include <vector>

#include "platform/core/Handle.h"

namespace tarn {

class Engine;
class VirtualCamera;

class VirtualCameraSystem {
 public:
  /// The engine's system; the first call hooks it into the frame's camera stage.
  static VirtualCameraSystem& Of(Engine& engine);

  /// The live camera of the last choice; null before the first or when none was.
  VirtualCamera* Live() const { return live_.Get(); }
  /// Makes the choice now (the camera stage calls it every frame).
  void Choose();

 private:
  friend class VirtualCamera;
  void Add(VirtualCamera& camera);
  void Remove(VirtualCamera& camera);
  void Raise(VirtualCamera& camera);

  Engine* engine_ = nullptr;
  std::vector<Handle<VirtualCamera>> enabled_;  // in the order they were enabled
  Handle<VirtualCamera> live_;
  bool hasLive_ = false;  // live_ was set: it may read as none once destroyed
  uint64_t raises_ = 0;
};

}  // namespace tarn
