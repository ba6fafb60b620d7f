#pragma once
// ForceMode: how Rigidbody::AddForce reads its vector.

#include <cstdint>

namespace tarn {

enum class ForceMode : uint8_t {
  /// Newtons, applied over the next physics step: velocity changes by F/m x step.
  Force,
  /// World units per second squared over the next step, whatever the mass.
  Acceleration,
  /// Newton-seconds, at once: velocity changes by J/m.
  Impulse,
  /// World units per second, at once, whatever the mass.
  VelocityChange,
};

}  // namespace tarn
