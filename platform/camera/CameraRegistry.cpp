/*
 * Keeps an engine's cameras as handles in joining order; nothing here checks for duplicates.
 */
#include "platform/camera/CameraRegistry.h"

#include <algorithm>

#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"

namespace tarn {

CameraRegistry& CameraRegistry::Of(Engine& engine) {
  return engine.Global<CameraRegistry>();
}

void CameraRegistry::Add(Camera& camera) {
  cameras_.emplace_back(&camera);
}

void CameraRegistry::Remove(Camera& camera) {
  const Handle<Camera> gone(&camera);
  // Also sweeps out handles that already read as null, so entries of destroyed cameras do not pile
  // up.
  cameras_.erase(std::remove_if(cameras_.begin(), cameras_.end(),
                                [&](const Handle<Camera>& c) { return c == gone || c == nullptr; }),
                 cameras_.end());
}

}  // namespace tarn
