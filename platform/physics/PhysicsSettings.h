#pragma once
// PhysicsSettings: the project-wide physics values a content folder may set in
// physics.json (docs/CONTENT.md): gravity, the fixed step, the most steps a frame
// takes, the layers' names, which layer pairs collide and whether queries see
// triggers. The defaults are those of a fresh Clock and PhysicsWorld.

#include <utility>
#include <vector>

#include "platform/math/LayerNames.h"
#include "platform/math/Vector3.h"

namespace tarn {

class Clock;
class PhysicsWorld;

struct PhysicsSettings {
  /// World units per second squared.
  Vector3 gravity{0.0f, -9.81f, 0.0f};
  /// Scaled seconds per physics step; at least Clock::kMinFixedDeltaTime.
  float fixedDeltaTime = 0.02f;
  /// The most physics steps one frame takes; at least 1.
  int maxFixedSteps = 50;
  /// The built-in names and the content's own.
  LayerNames layers;
  /// Layer pairs (0..31 each) that do not collide; every other pair does.
  std::vector<std::pair<int, int>> ignoredPairs;
  /// Whether ray casts and overlaps see trigger colliders.
  bool queriesHitTriggers = true;

  /// Sets the step and its cap on `clock`, and gravity, the layer pairs and the
  /// trigger rule on `world` (pairs not listed are made to collide again).
  void ApplyTo(Clock& clock, PhysicsWorld& world) const;
};

}  // namespace tarn
