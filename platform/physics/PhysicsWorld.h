#pragma once
// PhysicsWorld: the engine's rigid-body simulation, on Bullet behind this header.
// Sections: settings, stepping, queries, internals.
//
// Each physics step (Step, called by the engine after the FixedUpdates):
//   1. sync: bodies and colliders added, removed or changed since the last step are
//      rebuilt; transforms moved by code are read in (a kinematic body moves there
//      and pushes, a dynamic one is placed there keeping its velocity)
//   2. drag, then one simulation step of the fixed step
//   3. the poses of dynamic bodies are written to their transforms
//   4. contacts and zones: begin, stay (every step while it lasts) and end, pair by
//      pair in the order they were first seen
// Pair rules: two colliders of one body never pair. A contact (neither collider a
// trigger) needs a non-kinematic body on at least one side; a zone (either a trigger)
// needs a body of any kind on at least one side. Layers that do not collide never pair.
// A collider that leaves (disabled, deactivated, destroyed) ends its contacts and zones
// at once: the other side gets its end, the leaving side gets nothing. A scene torn down
// as a whole (unloaded, or the run's end) ends the pairs among its objects with no
// report at all.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "platform/math/LayerMask.h"
#include "platform/math/Vector3.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/RaycastHit.h"

namespace tarn {

class Engine;
class Collider;
class GameObject;
class Rigidbody;
struct Bounds;
struct ContactPoint;

class PhysicsWorld {
 public:
  /// Every layer but "Ignore Raycast" (2).
  static constexpr LayerMask kDefaultRaycastLayers = ~LayerMask::FromLayers({2});
  static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // ---------------------------------------------------------------- settings
  /// World units per second squared; (0, -9.81, 0) unless set.
  Vector3 Gravity() const { return gravity_; }
  void SetGravity(Vector3 gravity);
  /// Whether layers `a` and `b` collide (every pair does unless set).
  bool LayersCollide(int a, int b) const;
  void SetLayersCollide(int a, int b, bool collide);
  /// Whether ray casts and overlaps see trigger colliders (true unless set).
  bool QueriesHitTriggers() const { return queriesHitTriggers_; }
  void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

  // ---------------------------------------------------------------- stepping
  /// One physics step of `dt` seconds with its contact and zone reports.
  void Step(float dt);

  // ----------------------------------------------------------------- queries
  // Queries see every moved transform, layer and trigger setting: they sync first when
  // anything changed since the last sync. A zero or non-finite direction,
  // a negative or NaN distance or radius find nothing.
  /// The nearest hit within `maxDistance` of `origin` along `direction`.
  bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kUnlimited,
               LayerMask mask = kDefaultRaycastLayers);
  /// Every collider the ray meets (one hit each), nearest first.
  std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction,
                                     float maxDistance = kUnlimited,
                                     LayerMask mask = kDefaultRaycastLayers);
  /// Colliders touching or inside the sphere, in the order they entered the world.
  /// The pointers are valid until the end of the frame.
  std::vector<Collider*> OverlapSphere(Vector3 centre, float radius,
                                       LayerMask mask = LayerMask::Everything());
  /// The same into `results`: stores at most results.size() and returns how many.
  int OverlapSphere(Vector3 centre, float radius, std::span<Collider*> results,
                    LayerMask mask = LayerMask::Everything());

  /// The points of every contact (not zone) that lasted through the last step, in world
  /// space with normals towards the lower collider: for debug drawing.
  std::vector<ContactPoint> CurrentContacts() const;

  /// A ray cast (Raycast or RaycastAll) as asked, kept for debug drawing.
  struct RayRecord {
    Vector3 origin;
    /// The nearest hit's point, else the end of the ray's reach.
    Vector3 end;
    bool hit = false;
    uint64_t frame = 0;  ///< the frame it was cast in
  };
  /// Keeps the last `count` ray casts, oldest first (0, the default: none, at no cost).
  void KeepRays(size_t count);
  const std::deque<RayRecord>& RecentRays() const { return rays_; }

  // --------------------------------------------------------------- internals
  // Called by Rigidbody and Collider.
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  void BodyChanged(Rigidbody& body);
  Vector3 BodyVelocity(const Rigidbody& body, bool angular) const;
  void SetBodyVelocity(Rigidbody& body, Vector3 v, bool angular);
  void AddBodyForce(Rigidbody& body, Vector3 force, ForceMode mode);
  void Add(Collider& collider);
  void Remove(Collider& collider);
  /// A collider's setting changed: the next query syncs.
  void ColliderChanged();
  /// Ends, with no report to either side, every contact and zone whose two colliders'
  /// objects are `leaving`: called before a whole scene is torn down, where nobody is
  /// left to hear of the end. Pairs with a survivor are left to end as usual.
  void EndPairsLeavingTogether(const std::function<bool(const GameObject&)>& leaving);
  Rigidbody* AttachedBody(const Collider& collider) const;
  Bounds WorldBounds(const Collider& collider) const;
  struct Impl;

 private:
  Engine& engine_;
  std::unique_ptr<Impl> impl_;
  Vector3 gravity_{0.0f, -9.81f, 0.0f};
  uint32_t layerMatrix_[LayerMask::kLayerCount];
  bool queriesHitTriggers_ = true;
  std::deque<RayRecord> rays_;
  size_t keepRays_ = 0;
  void NoteRay(Vector3 origin, Vector3 end, bool hit);
};

}  // namespace tarn
