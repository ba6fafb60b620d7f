/*
 * Pushes the settings through the setters of the clock and world; the world keeps its old gravity
 * if the new one is not finite.
 */
#include "platform/physics/PhysicsSettings.h"

#include "platform/math/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/time/Clock.h"

namespace tarn {

void PhysicsSettings::ApplyTo(Clock& clock, PhysicsWorld& world) const {
  clock.SetFixedDeltaTime(fixedDeltaTime);
  clock.SetMaxFixedSteps(maxFixedSteps);
  world.SetGravity(gravity);
  world.SetQueriesHitTriggers(queriesHitTriggers);
  // Starting b at a is enough: SetLayersCollide(2, 5) also writes (5, 2).
  for (int a = 0; a < LayerMask::kLayerCount; ++a)
    for (int b = a; b < LayerMask::kLayerCount; ++b) world.SetLayersCollide(a, b, true);
  // Comes after the reset, which would switch these pairs back on.
  for (const auto& [a, b] : ignoredPairs) world.SetLayersCollide(a, b, false);
}

}  // namespace tarn
