#include "platform/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <iterator>
#include <limits>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/core/ReentrancyGuard.h"
#include "platform/physics/ChunkPool.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PairIndex.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Transform.h"

namespace tarn {

namespace {

// A free slot of `records`, reusing a released one first (its record is reset by the caller).
template <class Record>
int TakeSlot(std::vector<Record>& records, std::vector<int>& freed) {
  if (!freed.empty()) {
    const int slot = freed.back();
    freed.pop_back();
    return slot;
  }
  records.emplace_back();
  return static_cast<int>(records.size() - 1);
}

btVector3 ToBt(Vector3 v) {
  return {v.x, v.y, v.z};
}
Vector3 FromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(Quaternion q) {
  return {q.x, q.y, q.z, q.w};
}
Quaternion FromBt(const btQuaternion& q) {
  return {q.x(), q.y(), q.z(), q.w()};
}
bool Same(Quaternion a, Quaternion b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
bool Finite(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
Vector3 Abs(Vector3 v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// Surfaces closer than this count as touching: resting bodies hover around zero
// separation, and a contact must not flicker between stay and end.
constexpr float kContactOffset = 0.01f;
// Bullet's convex margin, kept small against the sizes a scene uses.
constexpr float kMargin = 0.01f;

// What a Bullet object stands for: its user index says which table, index 2 the slot.
constexpr int kOwnObject = 1;
constexpr int kBodyObject = 2;

enum class ReportKind : uint8_t { Enter, Stay, Exit };

// Half the shortest side of `shape`'s bounds in its own frame: the radius of the sphere
// that continuous detection sweeps for it.
float SmallestHalfExtent(const btCollisionShape& shape) {
  btVector3 lo;
  btVector3 hi;
  shape.getAabb(btTransform::getIdentity(), lo, hi);
  const btVector3 extent = (hi - lo) * 0.5f;
  return extent[extent.minAxis()];
}

// Bullet's own motion clamp skips bodies whose shape is not convex, as a compound is:
// this world clamps every body itself, alike.
class SweptWorld final : public btDiscreteDynamicsWorld {
 public:
  SweptWorld(const PhysicsWorld::Impl& impl, btDispatcher* d, btBroadphaseInterface* b,
             btConstraintSolver* s, btCollisionConfiguration* c)
      : btDiscreteDynamicsWorld(d, b, s, c), impl_(impl) {}

 protected:
  void integrateTransforms(btScalar timeStep) override;

 private:
  struct SweepHit {
    btScalar fraction = 1.0f;  // of the step's motion, 1 for no hit
    btVector3 normal{0, 0, 0};
  };
  // Where along its step `body`'s swept shape first meets something.
  SweepHit FirstHit(const btRigidBody& body, const btTransform& from, const btTransform& to);
  SweepHit Sweep(const btRigidBody& body, btScalar radius, const btVector3& from,
                 const btVector3& to);

  const PhysicsWorld::Impl& impl_;
};

// A body is one object to Bullet, which filters its pairs as a whole; the near callback
// that sifts the points of its colliders by their own layers is set only while some
// body needs it.
class LayeredDispatcher final : public btCollisionDispatcher {
 public:
  LayeredDispatcher(btCollisionConfiguration* c, const PhysicsWorld::Impl& impl)
      : btCollisionDispatcher(c), impl_(impl) {}
  static void SiftingNearCallback(btBroadphasePair& pair, btCollisionDispatcher& d,
                                  const btDispatcherInfo& info);

 private:
  const PhysicsWorld::Impl& impl_;
  btManifoldArray manifolds_;
};

}  // namespace

struct PhysicsWorld::Impl final : btOverlapFilterCallback {
  struct ColliderRec {
    Collider* collider = nullptr;  // null: a free slot
    int body = -1;                 // the body's slot, -1 for none
    bool built = false;
    bool trigger = false;
    int layer = 0;
    int child = -1;  // index in the body's compound
    uint64_t order = 0;
    ColliderShape shape;
    Vector3 scale;
    bool onDynamic = false;                // a mesh's shape depends on it
    std::unique_ptr<btTriangleMesh> mesh;  // outlives btShape, which reads it
    std::unique_ptr<btCollisionShape> btShape;
    std::unique_ptr<btCollisionObject> own;  // static and trigger colliders
    btTransform relative = btTransform::getIdentity();
    Vector3 lastPos;
    Quaternion lastRot;
  };
  struct BodyRec {
    Rigidbody* rb = nullptr;         // null: a free slot
    Transform* transform = nullptr;  // rb's, kept: every step reads and writes it
    ChunkPool<btDefaultMotionState>::Ptr motion;
    std::unique_ptr<btCompoundShape> compound;  // where the body's shape is not one collider's
    ChunkPool<btRigidBody>::Ptr body;
    std::vector<int> members;   // collider slots attached to it
    std::vector<int> children;  // collider slot of each compound child
    // One collider at the body's origin is the body's shape itself: Bullet's
    // compound algorithms cost a quarter of a pile's step.
    bool direct = false;
    bool dirty = true;
    bool inWorld = false;
    bool placed = false;
    bool kinematic = false;
    bool detect = true;
    int layer = 0;
    Vector3 lastPos;
    Quaternion lastRot;
    btVector3 linearBefore{0, 0, 0};  // velocities as the step began
    btVector3 angularBefore{0, 0, 0};
  };
  static constexpr int kAnyChild = std::numeric_limits<int>::min();
  // What collection reads and writes of a pair, in one cache line. Its points of the step
  // it was last seen in are `count` from `first` in `stepPoints`: the record stays small,
  // and a step's points cost no allocation.
  struct alignas(64) Pair {
    // The manifold that last led here; with its tag (below) and unchanged keys, its
    // points find the pair without the lookups.
    const btPersistentManifold* manifold = nullptr;
    int a = -1;  // the lower collider slot
    int b = -1;
    uint32_t keys = 0;
    uint32_t step = 0;
    uint32_t first = 0;
    uint32_t count = 0;
    Vector3 impulse;           // given to a
    Vector3 relativeVelocity;  // of b relative to a, at the begin
    bool used = false;         // false: a free slot
    bool zone = false;
    bool alive = true;
    bool begun = false;
    // Which sides (bit 0 a, bit 1 b) have been told of the begin: a pair that ends
    // while its begin is still being told reports its end only to those.
    uint8_t heard = 0;
    bool flipped = false;  // the manifold's body 0 is b's
    bool whole = false;    // neither side of the manifold is a compound's child
  };
  static_assert(sizeof(Pair) == 64);
  // What a report needs of a collider, for all of them side by side: one record read
  // per side instead of the collider's, its body's and their objects'. Noted wherever a
  // collider joins the world, leaves it or changes body.
  struct Side {
    Collider* collider = nullptr;      // null: a free slot
    GameObject* object = nullptr;      // the collider's
    GameObject* bodyObject = nullptr;  // its body's where it has one, else the collider's
    Handle<GameObject> bodyObjectHandle;
    Handle<Collider> handle;
    Handle<Rigidbody> rigidbody;
  };
  // What the pair filter and contact collection read of each collider and body, copied
  // out of the records into dense lists that stay in cache. Noted wherever the records'
  // fields change.
  struct ColliderKey {
    int body = -1;
    int layer = 0;
    bool trigger = false;
  };
  struct BodyKey {
    const GameObject* object = nullptr;  // the body's, null for a free slot
    uint32_t layers = 0;                 // of its colliders, one bit each
    bool kinematic = false;
    bool detect = true;
    bool shaped = false;  // it has compound children
  };
  struct Info {
    uint32_t layers = 1;  // one bit per layer
    int body = -1;
    bool trigger = false;
    bool dynamic = false;
    bool hasShape = true;
  };

  PhysicsWorld& owner;
  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<LayeredDispatcher> dispatcher;
  int mixedBodies = 0;  // bodies whose colliders lie on more than one layer
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<SweptWorld> world;
  btSphereShape placeholder{0.05f};
  std::vector<ColliderRec> colliders;
  std::vector<int> freeColliders;
  std::vector<Side> sides;  // by collider slot
  std::vector<ColliderKey> colliderKeys;
  std::vector<BodyKey> bodyKeys;  // by body slot
  // Bodies lie side by side, as Bullet's step walks them all.
  ChunkPool<btDefaultMotionState> motionPool;
  ChunkPool<btRigidBody> bodyPool;
  std::vector<BodyRec> bodies;
  std::vector<int> freeBodies;
  std::unordered_map<const GameObject*, int> bodyOf;
  std::vector<Pair> pairs;
  std::vector<std::array<int, 2>> pairChildren;  // by pair slot: the manifold's child shapes
  std::vector<int> freePairs;
  std::vector<ContactPoint> stepPoints;  // the last step's, normals towards each pair's a
  std::vector<int> pairOrder;            // slots in the order the pairs were first seen
  PairIndex pairIndex;
  int liveColliders = 0;
  int liveBodies = 0;
  uint64_t nextOrder = 0;
  uint32_t step = 0;
  // Moves whenever what maps a manifold's objects to colliders, or which colliders may
  // pair, changes.
  uint32_t keysRevision = 1;
  bool used = false;
  // Queries sync only when something changed: the engine's placement revision moved
  // or a collider, body or setting did (stale).
  bool stale = true;
  uint64_t syncedRevision = 0;
  int dispatchDepth = 0;
  std::vector<std::unique_ptr<Collision>> scratch;  // one record per nesting depth

  // Bullet's world is made when the first collider or body joins: its pools cost
  // megabytes, which an engine without physics (a test, a menu scene) should not pay.
  explicit Impl(PhysicsWorld& o) : owner(o) {}
  ~Impl() override { DestroyBullet(); }

  void EnsureBullet() {
    if (!world) CreateBullet();
  }
  void CreateBullet() {
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<LayeredDispatcher>(config.get(), *this);
    ChooseNearCallback();
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<SweptWorld>(*this, dispatcher.get(), broadphase.get(), solver.get(),
                                         config.get());
    world->setGravity(ToBt(owner.gravity_));
    world->getPairCache()->setOverlapFilterCallback(this);
    used = false;
  }
  void DestroyBullet() {
    if (!world) return;
    for (auto& c : colliders)
      if (c.own) world->removeCollisionObject(c.own.get());
    for (auto& b : bodies)
      if (b.inWorld) world->removeRigidBody(b.body.get());
    world.reset();
    solver.reset();
    broadphase.reset();
    dispatcher.reset();
    config.reset();
  }

  // ---------------------------------------------------------------- lookups
  int ColliderOf(const btCollisionObject* o, int child) const {
    if (o->getUserIndex() == kOwnObject) return o->getUserIndex2();
    if (o->getUserIndex() != kBodyObject) return -1;
    // A lone child is known without an index, which a concave child would overwrite;
    // the object holds it (index 3) so that contacts need not read the body's record.
    if (o->getUserIndex3() >= 0) return o->getUserIndex3();
    const BodyRec& b = bodies[static_cast<size_t>(o->getUserIndex2())];
    if (child < 0 || static_cast<size_t>(child) >= b.children.size()) return -1;
    return b.children[static_cast<size_t>(child)];
  }
  // What the filter knows of an object of `table` (kOwnObject, kBodyObject) at `slot`.
  Info InfoOf(int table, int slot) const {
    if (table == kOwnObject) {
      Info i = InfoOfCollider(slot);
      i.dynamic = false;
      return i;
    }
    Info i;
    if (table == kBodyObject) {
      const BodyKey& b = bodyKeys[static_cast<size_t>(slot)];
      i.layers = b.layers;
      i.body = slot;
      i.dynamic = !b.kinematic;
      i.hasShape = b.shaped && b.detect;
    } else {
      i.hasShape = false;
    }
    return i;
  }
  Info InfoOf(const btCollisionObject* o) const {
    return InfoOf(o->getUserIndex(), o->getUserIndex2());
  }
  bool MayPair(const Info& x, const Info& y) const {
    if (!x.hasShape || !y.hasShape) return false;
    if (x.body >= 0 && x.body == y.body) return false;
    if (!LayersMeet(x.layers, y.layers)) return false;
    if (x.trigger || y.trigger) return x.body >= 0 || y.body >= 0;
    return x.dynamic || y.dynamic;
  }
  static uint32_t LayerBit(int layer) {
    return LayerMask::IsValidLayer(layer) ? 1u << static_cast<uint32_t>(layer) : 1u;
  }
  // Whether some layer of `a` collides with some layer of `b`.
  bool LayersMeet(uint32_t a, uint32_t b) const {
    for (; a != 0; a &= a - 1)
      if ((owner.layerMatrix_[std::countr_zero(a)] & b) != 0) return true;
    return false;
  }
  Info InfoOfCollider(int slot) const {
    const ColliderKey& c = colliderKeys[static_cast<size_t>(slot)];
    Info i;
    i.layers = LayerBit(c.layer);
    i.body = c.body;
    i.trigger = c.trigger;
    if (c.body >= 0) {
      const BodyKey& b = bodyKeys[static_cast<size_t>(c.body)];
      i.dynamic = !b.kinematic;
      i.hasShape = b.detect;
    }
    return i;
  }
  // Whether the collider's body (if any) takes part in contacts and queries.
  bool Detects(int slot) const {
    const ColliderRec& c = colliders[static_cast<size_t>(slot)];
    return c.body < 0 || bodies[static_cast<size_t>(c.body)].detect;
  }
  // Copies a collider's record into its key and side.
  void NoteCollider(int slot) {
    ++keysRevision;
    if (sides.size() < colliders.size()) {
      sides.resize(colliders.size());
      colliderKeys.resize(colliders.size());
    }
    const ColliderRec& c = colliders[static_cast<size_t>(slot)];
    colliderKeys[static_cast<size_t>(slot)] = {c.body, c.layer, c.trigger};
    Side& s = sides[static_cast<size_t>(slot)];
    s = Side{};
    if (c.collider == nullptr) return;
    Rigidbody* rb = c.body >= 0 ? bodies[static_cast<size_t>(c.body)].rb : nullptr;
    s.collider = c.collider;
    s.object = &c.collider->GetGameObject();
    s.bodyObject = rb != nullptr ? &rb->GetGameObject() : s.object;
    s.bodyObjectHandle = s.bodyObject;
    s.handle = c.collider;
    s.rigidbody = rb;
  }
  void NoteBody(int slot) {
    ++keysRevision;
    if (bodyKeys.size() < bodies.size()) bodyKeys.resize(bodies.size());
    const BodyRec& b = bodies[static_cast<size_t>(slot)];
    const GameObject* object = b.rb != nullptr ? &b.rb->GetGameObject() : nullptr;
    uint32_t layers = 0;
    if (b.rb != nullptr)
      for (const int m : b.children) layers |= LayerBit(colliders[static_cast<size_t>(m)].layer);
    BodyKey& key = bodyKeys[static_cast<size_t>(slot)];
    mixedBodies += (std::popcount(layers) > 1 ? 1 : 0) - (std::popcount(key.layers) > 1 ? 1 : 0);
    key = {object, layers, b.kinematic, b.detect, !b.children.empty()};
    ChooseNearCallback();
  }
  // Only bodies whose colliders lie on more than one layer need their points sifted.
  void ChooseNearCallback() {
    if (dispatcher)
      dispatcher->setNearCallback(mixedBodies > 0 ? &LayeredDispatcher::SiftingNearCallback
                                                  : &btCollisionDispatcher::defaultNearCallback);
  }
  bool MixedLayers(const btBroadphaseProxy* p) const {
    const int group = p->m_collisionFilterGroup - 1;
    return (group & 1) != 0 && std::popcount(bodyKeys[static_cast<size_t>(group >> 1)].layers) > 1;
  }
  // Drops the points of colliders whose layers do not collide, which Bullet, seeing one
  // object per body, made all the same.
  void DropPointsOfUnmetLayers(btPersistentManifold& m) const {
    for (int j = m.getNumContacts() - 1; j >= 0; --j) {
      const btManifoldPoint& p = m.getContactPoint(j);
      const int a = ColliderOf(m.getBody0(), p.m_index0);
      const int b = ColliderOf(m.getBody1(), p.m_index1);
      if (a >= 0 && b >= 0 &&
          !LayersMeet(LayerBit(colliderKeys[static_cast<size_t>(a)].layer),
                      LayerBit(colliderKeys[static_cast<size_t>(b)].layer)))
        m.removeContactPoint(j);
    }
  }
  // A proxy's filter group names its object (table and slot), so that the pair filter,
  // called for every overlap of bounds in every step, reads the proxies it is given
  // and not their objects. The mask accepts every group, and the group is never 0, so
  // Bullet's own group tests (its predictive sweeps) pass every pair, as before.
  static constexpr int kAnyGroup = -1;
  static int ProxyGroup(int table, int slot) { return (slot << 1 | (table == kBodyObject)) + 1; }
  Info InfoOf(const btBroadphaseProxy* p) const {
    const int group = p->m_collisionFilterGroup - 1;
    return InfoOf((group & 1) != 0 ? kBodyObject : kOwnObject, group >> 1);
  }
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    return MayPair(InfoOf(p0), InfoOf(p1));
  }
  int FindBody(const Transform& t) const {
    for (const Transform* at = &t; at != nullptr; at = at->Parent()) {
      auto it = bodyOf.find(&at->GetGameObject());
      if (it != bodyOf.end()) return it->second;
    }
    return -1;
  }

  // ------------------------------------------------------------------ shapes
  // A mesh's triangles go to `mesh`, which must outlive the shape; `hull` asks for
  // the convex hull of a mesh.
  static std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s, Vector3 scale,
                                                     bool hull,
                                                     std::unique_ptr<btTriangleMesh>& mesh) {
    const Vector3 k = Abs(scale);
    std::unique_ptr<btCollisionShape> shape;
    switch (s.type) {
      case ColliderShape::Type::Mesh: {
        const std::vector<Vector3>& v = *s.vertices;
        if (hull) {
          auto convex = std::make_unique<btConvexHullShape>();
          for (int index : *s.triangles)
            convex->addPoint(ToBt(Vector3::Scale(v[static_cast<size_t>(index)], scale)), false);
          convex->recalcLocalAabb();
          convex->setMargin(kMargin);
          shape = std::move(convex);
          break;
        }
        mesh = std::make_unique<btTriangleMesh>(true, false);
        const std::vector<int>& t = *s.triangles;
        for (size_t i = 0; i + 2 < t.size(); i += 3)
          mesh->addTriangle(ToBt(Vector3::Scale(v[static_cast<size_t>(t[i])], scale)),
                            ToBt(Vector3::Scale(v[static_cast<size_t>(t[i + 1])], scale)),
                            ToBt(Vector3::Scale(v[static_cast<size_t>(t[i + 2])], scale)));
        shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
        shape->setMargin(kMargin);
        break;
      }
      case ColliderShape::Type::Box: {
        const Vector3 half = Vector3::Scale(Abs(s.size), k) * 0.5f;
        shape = std::make_unique<btBoxShape>(ToBt(half));
        break;
      }
      case ColliderShape::Type::Sphere: {
        const float r = std::fabs(s.radius) * std::max({k.x, k.y, k.z});
        shape = std::make_unique<btSphereShape>(std::max(r, 1e-4f));
        break;
      }
      case ColliderShape::Type::Capsule: {
        const float along = s.axis == 0 ? k.x : (s.axis == 2 ? k.z : k.y);
        const float across = s.axis == 0 ? std::max(k.y, k.z)
                                         : (s.axis == 2 ? std::max(k.x, k.y) : std::max(k.x, k.z));
        const float r = std::max(std::fabs(s.radius) * across, 1e-4f);
        const float cylinder = std::max(std::fabs(s.height) * along - 2.0f * r, 0.0f);
        if (s.axis == 0)
          shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
        else if (s.axis == 2)
          shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
        else
          shape = std::make_unique<btCapsuleShape>(r, cylinder);
        break;
      }
    }
    if (s.type == ColliderShape::Type::Box) shape->setMargin(kMargin);
    return shape;
  }
  static btTransform PoseOf(const Transform& t) {
    return btTransform(ToBt(t.Rotation()), ToBt(t.Position()));
  }
  static btTransform ColliderPose(const ColliderRec& c) {
    const Transform& t = c.collider->GetTransform();
    return btTransform(ToBt(t.Rotation()), ToBt(t.TransformPoint(c.shape.centre)));
  }

  // --------------------------------------------------------------- structure
  // Bullet lets a body that came to rest sleep on whatever held it and does not wake it
  // when that goes or moves: every body whose bounds meet `o`'s is woken.
  void WakeAround(const btCollisionObject& o) const {
    struct Waker final : btBroadphaseAabbCallback {
      const btCollisionObject* self = nullptr;
      bool process(const btBroadphaseProxy* proxy) override {
        auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
        btRigidBody* body = btRigidBody::upcast(other);
        if (other != self && body != nullptr && !body->isStaticOrKinematicObject() &&
            !body->isActive())
          body->activate(true);
        return true;
      }
    };
    const btBroadphaseProxy* proxy = o.getBroadphaseHandle();
    if (proxy == nullptr) return;
    Waker waker;
    waker.self = &o;
    const btVector3 slack(kContactOffset, kContactOffset, kContactOffset);
    broadphase->aabbTest(proxy->m_aabbMin - slack, proxy->m_aabbMax + slack, waker);
  }

  // The world's one way to take an object out: what rested on it wakes first.
  void TakeOut(btCollisionObject& o) {
    WakeAround(o);
    world->removeCollisionObject(&o);
  }

  void Detach(int slot) {
    ColliderRec& c = colliders[static_cast<size_t>(slot)];
    if (c.own) {
      TakeOut(*c.own);
      c.own.reset();
    }
    if (c.body >= 0) {
      BodyRec& b = bodies[static_cast<size_t>(c.body)];
      std::erase(b.members, slot);
      if (b.direct) {
        // The body must not keep the shape that is about to go.
        b.body->setCollisionShape(&placeholder);
        b.direct = false;
      } else if (c.child >= 0 && c.btShape && b.compound) {
        b.compound->removeChildShape(c.btShape.get());
      }
      b.children.clear();  // stale until the rebuild
      if (b.body) b.body->setUserIndex3(-1);
      b.dirty = true;
      NoteBody(c.body);
    }
    c.body = -1;
    c.child = -1;
    c.built = false;
    c.btShape.reset();
    c.mesh.reset();
    NoteCollider(slot);
  }

  void Attach(int slot, int body) {
    ColliderRec& c = colliders[static_cast<size_t>(slot)];
    c.body = body;
    c.built = true;
    NoteCollider(slot);
    EnsureBullet();  // queries expect a world once anything joined, built or not
    bool hull = c.shape.convex;
    if (c.shape.type == ColliderShape::Type::Mesh) {
      Log& log = owner.engine_.GetLog();
      const std::string path = c.collider->GetGameObject().Path();
      const std::vector<std::string> problems =
          MeshCollider::MeshProblems(*c.shape.vertices, *c.shape.triangles);
      if (!problems.empty()) {
        std::string text;
        for (const std::string& problem : problems) text += problem + "; ";
        log.Error("MeshCollider: " + text + "the collider takes part in nothing", path,
                  "MeshCollider");
        return;
      }
      if (!hull && c.onDynamic) {
        log.Error(
            "MeshCollider: a mesh that is not convex cannot move with a dynamic body; its "
            "convex hull stands in",
            path, "MeshCollider");
        hull = true;
      }
    }
    c.btShape = MakeShape(c.shape, c.scale, hull, c.mesh);
    if (c.trigger || body < 0) {
      c.own = std::make_unique<btCollisionObject>();
      c.own->setCollisionShape(c.btShape.get());
      c.own->setUserIndex(kOwnObject);
      c.own->setUserIndex2(slot);
      c.own->setWorldTransform(ColliderPose(c));
      if (c.trigger) {
        // A zone is always awake so that it sees sleeping and static neighbours.
        c.own->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                 btCollisionObject::CF_KINEMATIC_OBJECT);
        c.own->setActivationState(DISABLE_DEACTIVATION);
      } else {
        c.own->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
      }
      const Transform& t = c.collider->GetTransform();
      c.lastPos = t.Position();
      c.lastRot = t.Rotation();
      EnsureBullet();
      world->addCollisionObject(c.own.get(), ProxyGroup(kOwnObject, slot), kAnyGroup);
    } else {
      BodyRec& b = bodies[static_cast<size_t>(body)];
      b.members.push_back(slot);
      b.dirty = true;
    }
  }

  void ApplyMass(BodyRec& b) {
    Rigidbody& rb = *b.rb;
    b.kinematic = rb.isKinematic_;
    btVector3 inertia(0, 0, 0);
    int flags = b.body->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (b.children.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (b.kinematic) {
      b.body->setMassProps(0.0f, inertia);
      flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
      b.body->setCollisionFlags(flags);
      b.body->setActivationState(DISABLE_DEACTIVATION);
    } else {
      btCollisionShape* shape = b.body->getCollisionShape();
      if (!b.direct && b.children.size() == 1 &&
          b.compound->getChildTransform(0).getOrigin().length2() == 0.0f)
        b.compound->getChildShape(0)->calculateLocalInertia(rb.mass_, inertia);
      else
        shape->calculateLocalInertia(rb.mass_, inertia);
      b.body->setCollisionFlags(flags);
      b.body->setMassProps(rb.mass_, inertia);
      b.body->forceActivationState(ACTIVE_TAG);
      b.body->activate(true);
    }
    b.body->updateInertiaTensor();
    b.body->setGravity(rb.useGravity_ && !b.kinematic ? ToBt(owner.gravity_) : btVector3(0, 0, 0));
    const RigidbodyConstraints& k = rb.constraints_;
    const btVector3 linear(k.freezePositionX ? 0.0f : 1.0f, k.freezePositionY ? 0.0f : 1.0f,
                           k.freezePositionZ ? 0.0f : 1.0f);
    const btVector3 angular(k.freezeRotationX ? 0.0f : 1.0f, k.freezeRotationY ? 0.0f : 1.0f,
                            k.freezeRotationZ ? 0.0f : 1.0f);
    b.body->setLinearFactor(linear);
    b.body->setAngularFactor(angular);
    if (!b.kinematic) {
      b.body->setLinearVelocity(b.body->getLinearVelocity() * linear);
      b.body->setAngularVelocity(b.body->getAngularVelocity() * angular);
    }
    const bool swept = rb.detectionMode_ == CollisionDetectionMode::Continuous && !b.kinematic;
    const float half = swept ? SmallestHalfExtent(b) : 0.0f;
    b.body->setCcdMotionThreshold(half);
    b.body->setCcdSweptSphereRadius(half);
    b.detect = rb.detectCollisions_;
    NoteBody(b.body->getUserIndex2());
  }

  static float SmallestHalfExtent(const BodyRec& b) {
    float half = 0.0f;
    const int count = b.direct ? 1 : b.compound ? b.compound->getNumChildShapes() : 0;
    for (int i = 0; i < count; ++i) {
      const btCollisionShape* child =
          b.direct ? b.body->getCollisionShape() : b.compound->getChildShape(i);
      const float smallest = tarn::SmallestHalfExtent(*child);
      half = i == 0 ? smallest : std::min(half, smallest);
    }
    return half;
  }

  void Rebuild(int slot) {
    ++keysRevision;
    BodyRec& b = bodies[static_cast<size_t>(slot)];
    if (b.inWorld) {
      TakeOut(*b.body);
    }
    b.children.clear();
    b.direct = false;
    const Transform& bt = *b.transform;
    if (b.members.size() == 1 && AtBodyOrigin(b, colliders[static_cast<size_t>(b.members[0])])) {
      ColliderRec& c = colliders[static_cast<size_t>(b.members[0])];
      c.relative = btTransform::getIdentity();
      c.child = 0;
      b.children.push_back(b.members[0]);
      b.direct = true;
      b.body->setCollisionShape(c.btShape.get());
      b.compound.reset();
    } else {
      b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.members.size()));
      const btTransform inverse = PoseOf(bt).inverse();
      for (int m : b.members) {
        ColliderRec& c = colliders[static_cast<size_t>(m)];
        c.relative = inverse * ColliderPose(c);
        c.child = static_cast<int>(b.children.size());
        b.compound->addChildShape(c.relative, c.btShape.get());
        b.children.push_back(m);
      }
      b.body->setCollisionShape(b.children.empty() ? static_cast<btCollisionShape*>(&placeholder)
                                                   : b.compound.get());
    }
    b.body->setUserIndex3(b.children.size() == 1 ? b.children[0] : -1);
    b.layer = b.rb->GetGameObject().Layer();
    ApplyMass(b);
    // A body new to the world enters it where its transform is, so that the broadphase
    // meets it there first rather than being told of a move.
    if (!b.placed) PlaceBody(b);
    EnsureBullet();
    world->addRigidBody(b.body.get(), ProxyGroup(kBodyObject, slot), kAnyGroup);
    b.inWorld = true;
    b.dirty = false;
  }

  // On the body's own object with no offset, so that the collider's pose is the body's.
  static bool AtBodyOrigin(const BodyRec& b, const ColliderRec& c) {
    return &c.collider->GetGameObject() == &b.rb->GetGameObject() && c.shape.centre == Vector3{};
  }

  // -------------------------------------------------------------------- sync
  void SyncIfStale() {
    if (!stale && owner.engine_.PlacementRevision() == syncedRevision) return;
    Sync();
  }

  // Whether a shape's public fields changed since the colliders were built.
  bool ShapesEdited() const {
    for (const auto& c : colliders)
      if (c.collider != nullptr && (!c.built || c.collider->Shape() != c.shape)) return true;
    return false;
  }

  void Sync() {
    // With nothing moved, joined or changed since the last sync or pose write, only an
    // edit of a shape's fields can have left this world behind.
    if (!stale && owner.engine_.PlacementRevision() == syncedRevision &&
        (liveColliders != 0 || liveBodies != 0) && !ShapesEdited())
      return;
    stale = false;
    syncedRevision = owner.engine_.PlacementRevision();
    if (liveColliders == 0 && liveBodies == 0) {
      // An empty world starts afresh, so that a scene plays the same after any other;
      // not while reports walk the pairs.
      if (used && dispatchDepth == 0) {
        DestroyBullet();
        colliders.clear();
        freeColliders.clear();
        sides.clear();
        colliderKeys.clear();
        bodyKeys.clear();
        bodies.clear();
        freeBodies.clear();
        pairs.clear();
        freePairs.clear();
        stepPoints.clear();
        pairOrder.clear();
        pairIndex.Clear();
        nextOrder = 0;
        used = false;
      }
      return;
    }
    used = true;
    for (size_t i = 0; i < colliders.size(); ++i) {
      ColliderRec& c = colliders[i];
      if (c.collider == nullptr) continue;
      const Transform& t = c.collider->GetTransform();
      // A collider on its body's own object has that body, as the lookup would find.
      const int body =
          c.body >= 0 && bodyKeys[static_cast<size_t>(c.body)].object == sides[i].object
              ? c.body
              : FindBody(t);
      const ColliderShape shape = c.collider->Shape();
      const Vector3 scale = t.LossyScale();
      const bool trigger = c.collider->IsTrigger();
      const int layer = c.collider->GetGameObject().Layer();
      // Only a mesh's shape depends on it.
      const bool onDynamic = shape.type == ColliderShape::Type::Mesh && body >= 0 &&
                             !bodies[static_cast<size_t>(body)].rb->isKinematic_;
      if (c.built && body == c.body && shape == c.shape && scale == c.scale &&
          trigger == c.trigger && layer == c.layer &&
          (shape.type != ColliderShape::Type::Mesh || onDynamic == c.onDynamic))
        continue;
      const int slot = static_cast<int>(i);
      // A contact does not turn into a zone or back: it ends, and the other kind begins.
      if (c.built && trigger != c.trigger) EndPairsOf(slot, false);
      Detach(slot);
      ColliderRec& again = colliders[i];
      again.shape = shape;
      again.scale = scale;
      again.trigger = trigger;
      again.layer = layer;
      again.onDynamic = onDynamic;
      Attach(slot, body);
    }
    for (size_t i = 0; i < bodies.size(); ++i) {
      BodyRec& b = bodies[i];
      if (b.rb == nullptr) continue;
      if (b.layer != b.rb->GetGameObject().Layer() || b.kinematic != b.rb->isKinematic_)
        b.dirty = true;
      if (b.dirty) Rebuild(static_cast<int>(i));
      PlaceBody(bodies[i]);
    }
    for (auto& c : colliders) {
      if (c.collider == nullptr) continue;
      if (c.own) {
        PlaceOwn(c);
      } else if (c.body >= 0 && c.child >= 0 &&
                 &bodies[static_cast<size_t>(c.body)].rb->GetGameObject() !=
                     &c.collider->GetGameObject()) {
        // A child collider moved under its body by code.
        BodyRec& b = bodies[static_cast<size_t>(c.body)];
        const btTransform relative = PoseOf(*b.transform).inverse() * ColliderPose(c);
        if (relative == c.relative) continue;
        c.relative = relative;
        b.compound->updateChildTransform(c.child, relative);
      }
    }
  }

  void PlaceOwn(ColliderRec& c) {
    const Transform& t = c.collider->GetTransform();
    const Vector3 p = t.Position();
    const Quaternion q = t.Rotation();
    if (p == c.lastPos && Same(q, c.lastRot)) return;
    c.lastPos = p;
    c.lastRot = q;
    // What rested on a static collider wakes where it was and where it goes.
    if (!c.trigger) WakeAround(*c.own);
    c.own->setWorldTransform(ColliderPose(c));
    world->updateSingleAabb(c.own.get());
    if (!c.trigger) WakeAround(*c.own);
  }

  void PlaceBody(BodyRec& b) {
    const Transform& t = *b.transform;
    const Vector3 p = t.Position();
    const Quaternion q = t.Rotation();
    if (b.placed && p == b.lastPos && Same(q, b.lastRot)) return;
    const btTransform pose(ToBt(q), ToBt(p));
    b.motion->setWorldTransform(pose);
    b.body->setWorldTransform(pose);
    if (!b.placed || !b.kinematic) {
      // A kinematic body keeps its pose before the move as the one it interpolates
      // from, so that the step gives it the velocity that pushes; everything else is
      // placed outright.
      b.body->setInterpolationWorldTransform(pose);
      b.body->activate(true);
    }
    // Queries before the next step find it where it is now.
    if (b.inWorld) world->updateSingleAabb(b.body.get());
    b.lastPos = p;
    b.lastRot = q;
    b.placed = true;
  }

  // The poses written are the ones this world holds, so it stays in sync; what rides
  // on a moved body (a body below it, a zone of it) follows at once.
  void WritePoses() {
    bool moved = false;
    for (auto& b : bodies) {
      if (b.rb == nullptr || b.kinematic || !b.body->isActive()) continue;
      const btTransform& pose = b.body->getWorldTransform();
      Transform& t = *b.transform;
      t.PlaceUncounted(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
      b.lastPos = t.Position();
      b.lastRot = t.Rotation();
      moved = true;
    }
    if (moved) {
      owner.engine_.NotePlacementChange();
      for (auto& b : bodies)
        if (b.rb != nullptr && b.transform->Parent() != nullptr) PlaceBody(b);
      for (auto& c : colliders)
        if (c.collider != nullptr && c.own && c.body >= 0) PlaceOwn(c);
    }
    syncedRevision = owner.engine_.PlacementRevision();
  }

  // Bodies and their components lie apart in memory: each is fetched some bodies ahead.
  static constexpr size_t kBodyAhead = 4;

  void ApplyDrag(float dt) {
    for (size_t i = 0; i < bodies.size(); ++i) {
      if (i + kBodyAhead < bodies.size()) {
        const BodyRec& ahead = bodies[i + kBodyAhead];
        if (ahead.rb != nullptr) {
          __builtin_prefetch(&ahead.body->getLinearVelocity());
          __builtin_prefetch(&ahead.rb->drag_);
        }
      }
      BodyRec& b = bodies[i];
      if (b.rb == nullptr) continue;
      b.linearBefore = b.body->getLinearVelocity();
      b.angularBefore = b.body->getAngularVelocity();
      if (b.kinematic || !b.body->isActive()) continue;
      if (b.rb->drag_ > 0.0f)
        b.body->setLinearVelocity(b.body->getLinearVelocity() / (1.0f + b.rb->drag_ * dt));
      if (b.rb->angularDrag_ > 0.0f)
        b.body->setAngularVelocity(b.body->getAngularVelocity() / (1.0f + b.rb->angularDrag_ * dt));
    }
  }

  // ---------------------------------------------------------------- contacts
  Vector3 PointVelocity(int slot, const btVector3& at) const {
    const ColliderRec& c = colliders[static_cast<size_t>(slot)];
    if (c.body < 0) return {};
    // A contact's relative velocity is the approach before the step resolved it.
    const BodyRec& b = bodies[static_cast<size_t>(c.body)];
    const btVector3 arm = at - b.body->getCenterOfMassPosition();
    return FromBt(b.linearBefore + b.angularBefore.cross(arm));
  }

  // Manifolds lie apart in Bullet's pool, cold since the solver: each one's header is
  // fetched some manifolds ahead, and once it is in, the points it counts. The fetching
  // helpers are inlined by force: else the compiler finds them without effect and drops
  // their calls.
  static constexpr int kHeaderAhead = 8;
  static constexpr int kPointsAhead = 4;
  static constexpr int kPairAhead = 2;
  [[gnu::always_inline]] static void PrefetchHeader(const btPersistentManifold* m) {
    // The two bodies and the point count follow the points, at the record's end.
    const char* end = reinterpret_cast<const char*>(m) + sizeof(btPersistentManifold);
    __builtin_prefetch(end - 48);
    __builtin_prefetch(end - 8);
  }
  [[gnu::always_inline]] static void PrefetchPoints(const btPersistentManifold* m) {
    for (int j = 0; j < m->getNumContacts(); ++j) {
      // From the world positions to the applied impulse.
      const char* p = reinterpret_cast<const char*>(&m->getContactPoint(j));
      __builtin_prefetch(p + offsetof(btManifoldPoint, m_positionWorldOnB));
      __builtin_prefetch(p + offsetof(btManifoldPoint, m_distance1));
      __builtin_prefetch(p + offsetof(btManifoldPoint, m_appliedImpulse));
    }
  }

  // A manifold's points carry their pair's slot + 1 in their user data (Bullet keeps it
  // while the point lasts, and a new point starts without; this world sets none of
  // Bullet's contact callbacks, which would read it), so that the next step finds the
  // pair without the index, and can fetch it ahead.
  static int TaggedPair(const btManifoldPoint& p) {
    return static_cast<int>(reinterpret_cast<intptr_t>(p.m_userPersistentData)) - 1;
  }
  static void TagPair(const btManifoldPoint& p, int slot) {
    p.m_userPersistentData = reinterpret_cast<void*>(static_cast<intptr_t>(slot) + 1);
  }
  // A manifold's first tagged point; a new point that replaced an old one has none.
  static int TaggedPair(const btPersistentManifold* m) {
    for (int j = 0; j < m->getNumContacts(); ++j)
      if (const int slot = TaggedPair(m->getContactPoint(j)); slot >= 0) return slot;
    return -1;
  }
  // A manifold between two colliders that are not compound's children joins one pair,
  // whose slot + 1 it carries in a field that Bullet's sequential solver leaves alone and
  // a new manifold starts with 0: its points may all be new while the pair lasts.
  static int TaggedWhole(const btPersistentManifold* m) { return m->m_companionIdA - 1; }
  static void TagWhole(btPersistentManifold* m, int slot) { m->m_companionIdA = slot + 1; }
  [[gnu::always_inline]] void PrefetchPair(const btPersistentManifold* m) const {
    int slot = TaggedWhole(m);
    if (slot < 0) slot = TaggedPair(m);
    if (slot >= 0 && static_cast<size_t>(slot) < pairs.size())
      __builtin_prefetch(&pairs[static_cast<size_t>(slot)]);
  }
  // The pair of colliders a and b as the manifold's tags name it, or null.
  Pair* TaggedPair(const btPersistentManifold* m, int a, int b) {
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const int slot = TaggedPair(m->getContactPoint(j));
      if (slot < 0 || static_cast<size_t>(slot) >= pairs.size()) continue;
      Pair& pair = pairs[static_cast<size_t>(slot)];
      if (pair.used && pair.a == a && pair.b == b) return &pair;
    }
    return nullptr;
  }

  // The pair a tagged point's manifold led to when nothing has changed since.
  Pair* KnownPair(const btPersistentManifold* m, const btManifoldPoint& p) {
    const int slot = TaggedPair(p);
    if (slot < 0 || static_cast<size_t>(slot) >= pairs.size()) return nullptr;
    Pair& pair = pairs[static_cast<size_t>(slot)];
    if (!pair.used || pair.keys != keysRevision || pair.manifold != m) return nullptr;
    const std::array<int, 2>& child = pairChildren[static_cast<size_t>(slot)];
    if ((child[0] != kAnyChild && child[0] != p.m_index0) ||
        (child[1] != kAnyChild && child[1] != p.m_index1))
      return nullptr;
    return &pair;
  }
  // The pair the whole manifold joins, when nothing has changed since it was tagged.
  Pair* WholePair(const btPersistentManifold* m) {
    const int slot = TaggedWhole(m);
    if (slot < 0 || static_cast<size_t>(slot) >= pairs.size()) return nullptr;
    Pair& pair = pairs[static_cast<size_t>(slot)];
    if (!pair.used || pair.keys != keysRevision || pair.manifold != m || !pair.whole)
      return nullptr;
    return &pair;
  }
  static int ChildKey(const btCollisionObject* o, int child) {
    return o->getUserIndex() == kBodyObject && o->getUserIndex3() < 0 ? child : kAnyChild;
  }
  void NoteSeen(Pair& pair, const btPersistentManifold* m, const btManifoldPoint& p, bool flipped) {
    pair.manifold = m;
    std::array<int, 2>& child = pairChildren[static_cast<size_t>(&pair - pairs.data())];
    child = {ChildKey(m->getBody0(), p.m_index0), ChildKey(m->getBody1(), p.m_index1)};
    pair.whole = child[0] == kAnyChild && child[1] == kAnyChild;
    pair.keys = keysRevision;
    pair.flipped = flipped;
  }

  void Collect() {
    ++step;
    stepPoints.clear();
    const int count = dispatcher->getNumManifolds();
    btPersistentManifold* const* manifolds = dispatcher->getInternalManifoldPointer();
    for (int i = 0; i < std::min(count, kHeaderAhead); ++i) PrefetchHeader(manifolds[i]);
    for (int i = 0; i < std::min(count, kPointsAhead); ++i) PrefetchPoints(manifolds[i]);
    for (int i = 0; i < std::min(count, kPairAhead); ++i) PrefetchPair(manifolds[i]);
    for (int i = 0; i < count; ++i) {
      if (i + kHeaderAhead < count) PrefetchHeader(manifolds[i + kHeaderAhead]);
      if (i + kPointsAhead < count) PrefetchPoints(manifolds[i + kPointsAhead]);
      if (i + kPairAhead < count) PrefetchPair(manifolds[i + kPairAhead]);
      btPersistentManifold* m = manifolds[i];
      Pair* whole = WholePair(m);
      // Else the points of one manifold nearly always join one pair: it is looked up once.
      int lastA = -1;
      int lastB = -1;
      Pair* pair = whole;
      for (int j = 0; j < m->getNumContacts(); ++j) {
        const btManifoldPoint& p = m->getContactPoint(j);
        if (p.getDistance() > kContactOffset) continue;
        btVector3 normal = p.m_normalWorldOnB;  // towards body 0
        if (whole != nullptr) {
          if (whole->flipped) normal = -normal;
        } else {
          if (Pair* known = KnownPair(m, p)) {
            pair = known;
            lastA = known->a;
            lastB = known->b;
            if (known->flipped) normal = -normal;
          } else {
            int a = ColliderOf(m->getBody0(), p.m_index0);
            int b = ColliderOf(m->getBody1(), p.m_index1);
            if (a < 0 || b < 0 || a == b) continue;
            const bool flipped = a > b;
            if (flipped) {
              std::swap(a, b);
              normal = -normal;
            }
            if (a != lastA || b != lastB) {
              lastA = a;
              lastB = b;
              const Info ia = InfoOfCollider(a);
              const Info ib = InfoOfCollider(b);
              pair = nullptr;
              if (MayPair(ia, ib)) {
                pair = TaggedPair(m, a, b);
                if (pair == nullptr) pair = &FindPair(a, b, ia.trigger || ib.trigger);
              }
            }
            if (pair == nullptr) continue;
            NoteSeen(*pair, m, p, flipped);
          }
          const int slot = static_cast<int>(pair - pairs.data());
          if (pair->whole) {
            whole = pair;
            TagWhole(m, slot);
          } else if (TaggedPair(p) != slot) {
            TagPair(p, slot);
          }
        }
        const btVector3 at = (p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f;
        if (pair->step != step) {
          if (!pair->begun && pair->count == 0)
            pair->relativeVelocity = PointVelocity(pair->b, at) - PointVelocity(pair->a, at);
          pair->step = step;
          pair->first = static_cast<uint32_t>(stepPoints.size());
          pair->count = 0;
          pair->impulse = {};
        } else if (pair->first + pair->count != stepPoints.size()) {
          // Points of one pair from manifolds apart: its earlier ones move to the end.
          const auto from = static_cast<ptrdiff_t>(pair->first);
          stepPoints.reserve(stepPoints.size() + pair->count + 1);
          std::copy_n(stepPoints.begin() + from, pair->count, std::back_inserter(stepPoints));
          pair->first = static_cast<uint32_t>(stepPoints.size() - pair->count);
        }
        stepPoints.push_back({FromBt(at), FromBt(normal), p.getDistance()});
        ++pair->count;
        pair->impulse += FromBt(normal * p.getAppliedImpulse());
      }
    }
  }

  // A pair's points of the last step.
  std::span<const ContactPoint> PointsOf(const Pair& p) const {
    return {stepPoints.data() + p.first, p.count};
  }

  Pair& FindPair(int a, int b, bool zone) {
    const int found = pairIndex.Find(a, b);
    if (found >= 0) return pairs[static_cast<size_t>(found)];
    const int slot = TakeSlot(pairs, freePairs);
    pairChildren.resize(pairs.size());
    Pair& p = pairs[static_cast<size_t>(slot)];
    p = Pair{};
    p.a = a;
    p.b = b;
    p.used = true;
    p.zone = zone;
    pairIndex.Insert(a, b, slot);
    pairOrder.push_back(slot);
    return p;
  }

  // A report walks from the pair to its colliders' sides, their objects, the objects'
  // receiver lists and the receivers: each is fetched some pairs ahead, once what
  // points to it has arrived.
  [[gnu::always_inline]] void PrefetchReport(size_t k) const {
    const size_t n = pairOrder.size();
    const auto pairAt = [this](size_t at) -> const Pair& {
      return pairs[static_cast<size_t>(pairOrder[at])];
    };
    if (k + 8 < n) __builtin_prefetch(&pairAt(k + 8));
    if (k + 6 < n) {
      const Pair& p = pairAt(k + 6);
      __builtin_prefetch(&sides[static_cast<size_t>(p.a)]);
      __builtin_prefetch(&sides[static_cast<size_t>(p.b)]);
      if (p.step == step && p.count > 0) {
        __builtin_prefetch(&stepPoints[p.first]);
        __builtin_prefetch(&stepPoints[p.first + p.count - 1] + 1);
      }
    }
    for (const size_t ahead : {size_t{4}, size_t{2}, size_t{1}}) {
      if (k + ahead >= n) continue;
      const Pair& p = pairAt(k + ahead);
      for (const int slot : {p.a, p.b}) {
        const Side& s = sides[static_cast<size_t>(slot)];
        for (const GameObject* go : {s.object, s.bodyObject}) {
          if (go == nullptr) continue;
          const std::vector<Component*>& receivers = go->PhysicsReceivers();
          if (ahead == 4) {
            __builtin_prefetch(&receivers);
          } else if (!receivers.empty()) {
            __builtin_prefetch(ahead == 2 ? static_cast<const void*>(receivers.data())
                                          : static_cast<const void*>(receivers.front()));
          }
        }
      }
    }
  }

  void Report() {
    ReentrancyGuard guard(dispatchDepth);
    bool ended = false;
    for (size_t k = 0; k < pairOrder.size(); ++k) {
      PrefetchReport(k);
      const auto i = static_cast<size_t>(pairOrder[k]);
      Pair& p = pairs[i];
      if (!p.alive) {
        ended = true;
        continue;
      }
      ReportKind kind;
      if (p.step == step) {
        kind = p.begun ? ReportKind::Stay : ReportKind::Enter;
        p.begun = true;
      } else {
        kind = ReportKind::Exit;
        p.alive = false;
        p.count = 0;
        ended = true;
      }
      Deliver(i, kind, -1);
    }
    if (ended && dispatchDepth == 1) Compact();
  }

  void Compact() {
    std::erase_if(pairOrder, [this](int slot) {
      Pair& p = pairs[static_cast<size_t>(slot)];
      if (p.alive) return false;
      pairIndex.Erase(p.a, p.b);
      p.used = false;
      p.count = 0;
      freePairs.push_back(slot);
      return true;
    });
  }

  GameObject& BodyObject(int slot) const {
    const ColliderRec& c = colliders[static_cast<size_t>(slot)];
    if (c.body >= 0) return bodies[static_cast<size_t>(c.body)].rb->GetGameObject();
    return c.collider->GetGameObject();
  }

  // Both sides, each on its collider's object and, where different, its body's object;
  // of the `leaving` side (0 the pair's a, 1 its b), whose collider is gone, only the
  // body's object, which stays. An end reaches only the sides that heard the begin.
  void Deliver(size_t index, ReportKind kind, int leaving) {
    for (int side = 0; side < 2; ++side) {
      Pair& p = pairs[index];
      if (kind == ReportKind::Enter) p.heard |= static_cast<uint8_t>(1u << side);
      if (kind == ReportKind::Exit && (p.heard & (1u << side)) == 0) continue;
      const int self = side == 0 ? p.a : p.b;
      const int other = side == 0 ? p.b : p.a;
      const Side& me = sides[static_cast<size_t>(self)];
      const Side& them = sides[static_cast<size_t>(other)];
      if (me.collider == nullptr || them.collider == nullptr) continue;
      GameObject* targets[2] = {me.object, me.bodyObject};
      if (targets[1] == targets[0]) targets[1] = nullptr;
      if (side == leaving) targets[0] = nullptr;
      if (p.zone) {
        for (GameObject* go : targets)
          if (go != nullptr)
            DeliverZone(index, *go, kind, *them.collider, kind == ReportKind::Exit);
        continue;
      }
      if (scratch.size() < static_cast<size_t>(dispatchDepth))
        scratch.resize(static_cast<size_t>(dispatchDepth));
      auto& slotRecord = scratch[static_cast<size_t>(dispatchDepth - 1)];
      if (!slotRecord) slotRecord = std::make_unique<Collision>();
      Collision& record = *slotRecord;
      const float sign = side == 0 ? 1.0f : -1.0f;
      record.gameObject = them.bodyObjectHandle;
      record.collider = them.handle;
      record.rigidbody = them.rigidbody;
      record.relativeVelocity = p.relativeVelocity * sign;
      record.contacts.clear();
      if (kind != ReportKind::Exit)
        for (const ContactPoint& cp : PointsOf(p))
          record.contacts.push_back({cp.point, cp.normal * sign, cp.separation});
      record.point = record.contacts.empty() ? Vector3{} : record.contacts.front().point;
      record.normal = record.contacts.empty() ? Vector3{} : record.contacts.front().normal;
      record.impulse = kind == ReportKind::Exit ? Vector3{} : p.impulse * sign;
      for (GameObject* go : targets)
        if (go != nullptr) DeliverContact(index, *go, kind, record, kind == ReportKind::Exit);
    }
  }

  bool Receives(const GameObject& go, const Component& c) const {
    return go.Stage() == ObjectStage::Live && c.IsActiveAndEnabled() && !c.IsDestroying();
  }

  // Calls `call` on each receiving component of `go`; a pair that ends inside a call
  // stops the rest unless this is its end.
  template <class Call>
  void DeliverTo(size_t index, GameObject& go, bool ending, const char* what, Call call) {
    for (size_t k = 0; k < go.PhysicsReceivers().size(); ++k) {
      if (!ending && !pairs[index].alive) return;
      Component& c = *go.PhysicsReceivers()[k];
      if (!Receives(go, c)) continue;
      try {
        call(c);
      } catch (...) {
        owner.engine_.ReportFailure(&c, what, std::current_exception());
      }
    }
  }

  void DeliverContact(size_t index, GameObject& go, ReportKind kind, const Collision& record,
                      bool ending) {
    if (kind == ReportKind::Enter)
      DeliverTo(index, go, ending, "OnCollisionEnter",
                [&](Component& c) { c.OnCollisionEnter(record); });
    else if (kind == ReportKind::Stay)
      DeliverTo(index, go, ending, "OnCollisionStay",
                [&](Component& c) { c.OnCollisionStay(record); });
    else
      DeliverTo(index, go, ending, "OnCollisionExit",
                [&](Component& c) { c.OnCollisionExit(record); });
  }

  void DeliverZone(size_t index, GameObject& go, ReportKind kind, Collider& other, bool ending) {
    if (other.physicsSlot_ < 0) return;
    if (kind == ReportKind::Enter)
      DeliverTo(index, go, ending, "OnTriggerEnter",
                [&](Component& c) { c.OnTriggerEnter(other); });
    else if (kind == ReportKind::Stay)
      DeliverTo(index, go, ending, "OnTriggerStay", [&](Component& c) { c.OnTriggerStay(other); });
    else
      DeliverTo(index, go, ending, "OnTriggerExit", [&](Component& c) { c.OnTriggerExit(other); });
  }

  // A collider's pairs end now; where it leaves, only the other side hears of it.
  void EndPairsOf(int slot, bool leaves = true) {
    ReentrancyGuard guard(dispatchDepth);
    for (size_t k = 0; k < pairOrder.size(); ++k) {
      const auto i = static_cast<size_t>(pairOrder[k]);
      Pair& p = pairs[i];
      if (!p.alive || (p.a != slot && p.b != slot)) continue;
      p.alive = false;
      if (p.begun) Deliver(i, ReportKind::Exit, !leaves ? -1 : p.a == slot ? 0 : 1);
    }
    if (dispatchDepth == 1) Compact();
  }

  void EndPairsQuietly(const std::function<bool(const GameObject&)>& leaving) {
    ReentrancyGuard guard(dispatchDepth);
    for (const int slot : pairOrder) {
      Pair& p = pairs[static_cast<size_t>(slot)];
      if (!p.alive) continue;
      const Collider* a = colliders[static_cast<size_t>(p.a)].collider;
      const Collider* b = colliders[static_cast<size_t>(p.b)].collider;
      if (a != nullptr && b != nullptr && leaving(a->GetGameObject()) &&
          leaving(b->GetGameObject()))
        p.alive = false;
    }
    if (dispatchDepth == 1) Compact();
  }

  // ----------------------------------------------------------------- queries
  float RayLength(Vector3 origin, float maxDistance) const {
    btVector3 lo;
    btVector3 hi;
    broadphase->getBroadphaseAabb(lo, hi);
    float far = 0.0f;
    for (int corner = 0; corner < 8; ++corner) {
      const btVector3 at((corner & 1) ? hi.x() : lo.x(), (corner & 2) ? hi.y() : lo.y(),
                         (corner & 4) ? hi.z() : lo.z());
      far = std::max(far, (at - ToBt(origin)).length());
    }
    return std::min(maxDistance, far + 1.0f);
  }
};

namespace {

struct RayCallback final : btCollisionWorld::RayResultCallback {
  struct Found {
    int slot;
    float fraction;
    btVector3 normal;
  };
  const PhysicsWorld::Impl& impl;
  LayerMask mask;
  bool triggers;
  bool all;
  std::vector<Found> found;         // every hit (all)
  Found best{-1, 0.0f, {0, 0, 0}};  // the nearest (not all)

  RayCallback(const PhysicsWorld::Impl& i, LayerMask m, bool t, bool a)
      : impl(i), mask(m), triggers(t), all(a) {}
  bool needsCollision(btBroadphaseProxy*) const override { return true; }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    const int child = r.m_localShapeInfo != nullptr ? r.m_localShapeInfo->m_triangleIndex : -1;
    const int slot = impl.ColliderOf(r.m_collisionObject, child);
    if (slot < 0) return m_closestHitFraction;
    const auto& c = impl.colliders[static_cast<size_t>(slot)];
    if (!mask.Contains(c.layer) || (c.trigger && !triggers) || !impl.Detects(slot))
      return m_closestHitFraction;
    const btVector3 normal =
        normalInWorld ? r.m_hitNormalLocal
                      : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (all) {
      auto it =
          std::find_if(found.begin(), found.end(), [&](const Found& f) { return f.slot == slot; });
      if (it == found.end())
        found.push_back({slot, r.m_hitFraction, normal});
      else if (r.m_hitFraction < it->fraction)
        *it = {slot, r.m_hitFraction, normal};
      m_collisionObject = r.m_collisionObject;
      return m_closestHitFraction;
    }
    if (r.m_hitFraction >= m_closestHitFraction && best.slot >= 0) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    best = {slot, r.m_hitFraction, normal};
    return r.m_hitFraction;
  }
};

// What both ray queries accept: a finite origin, a direction with a length, a distance
// that is not negative.
bool UsableRay(Vector3 origin, Vector3 direction, float maxDistance) {
  const float length = direction.Magnitude();
  return Finite(origin) && length > 1e-12f && std::isfinite(length) && maxDistance >= 0.0f;
}

// One found hit as the game reads it.
RaycastHit MakeHit(const PhysicsWorld::Impl& w, const RayCallback::Found& f, Vector3 origin,
                   Vector3 dir, float reach) {
  const auto& c = w.colliders[static_cast<size_t>(f.slot)];
  RaycastHit hit;
  hit.distance = f.fraction * reach;
  hit.point = origin + dir * hit.distance;
  hit.normal = FromBt(f.normal.normalized());
  hit.collider = c.collider;
  hit.rigidbody = c.body >= 0 ? w.bodies[static_cast<size_t>(c.body)].rb : nullptr;
  hit.transform = &w.BodyObject(f.slot).GetTransform();
  return hit;
}

struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
  const PhysicsWorld::Impl& impl;
  const btCollisionObject* probe;
  LayerMask mask;
  bool triggers;
  std::vector<int> slots;

  OverlapCallback(const PhysicsWorld::Impl& i, const btCollisionObject* p, LayerMask m, bool t)
      : impl(i), probe(p), mask(m), triggers(t) {}
  bool needsCollision(btBroadphaseProxy*) const override { return true; }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                           const btCollisionObjectWrapper* w1, int, int i1) override {
    if (cp.getDistance() > 0.0f) return 0;
    const bool probeFirst = w0->getCollisionObject() == probe;
    const int slot = impl.ColliderOf(
        probeFirst ? w1->getCollisionObject() : w0->getCollisionObject(), probeFirst ? i1 : i0);
    if (slot < 0) return 0;
    const auto& c = impl.colliders[static_cast<size_t>(slot)];
    if (!mask.Contains(c.layer) || (c.trigger && !triggers) || !impl.Detects(slot)) return 0;
    if (std::find(slots.begin(), slots.end(), slot) == slots.end()) slots.push_back(slot);
    return 0;
  }
};

// The first collider a body's swept sphere meets on its way, among those it may
// touch: never itself, a trigger or a pair the filter refuses.
struct SweepCallback final : btCollisionWorld::ClosestConvexResultCallback {
  const PhysicsWorld::Impl& impl;
  const btCollisionObject* me;
  btScalar allowedPenetration;

  SweepCallback(const PhysicsWorld::Impl& i, const btCollisionObject* m, const btVector3& from,
                const btVector3& to, btScalar allowed)
      : ClosestConvexResultCallback(from, to), impl(i), me(m), allowedPenetration(allowed) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (other == me || !other->hasContactResponse()) return false;
    return impl.MayPair(impl.InfoOf(me), impl.InfoOf(other));
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    // Moving away from or along a surface is no hit, or a body resting on one could
    // never leave it or slide.
    if (r.m_hitNormalLocal.dot(m_convexToWorld - m_convexFromWorld) >= -allowedPenetration)
      return 1.0f;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
  }
};

void LayeredDispatcher::SiftingNearCallback(btBroadphasePair& pair, btCollisionDispatcher& d,
                                            const btDispatcherInfo& info) {
  btCollisionDispatcher::defaultNearCallback(pair, d, info);
  auto& self = static_cast<LayeredDispatcher&>(d);
  if (pair.m_algorithm == nullptr ||
      (!self.impl_.MixedLayers(pair.m_pProxy0) && !self.impl_.MixedLayers(pair.m_pProxy1)))
    return;
  self.manifolds_.resizeNoInitialize(0);
  pair.m_algorithm->getAllContactManifolds(self.manifolds_);
  for (int i = 0; i < self.manifolds_.size(); ++i)
    self.impl_.DropPointsOfUnmetLayers(*self.manifolds_[i]);
}

SweptWorld::SweepHit SweptWorld::Sweep(const btRigidBody& body, btScalar radius,
                                       const btVector3& from, const btVector3& to) {
  SweepCallback hit(impl_, &body, from, to, getDispatchInfo().m_allowedCcdPenetration);
  const btSphereShape sphere(radius);
  const btTransform start(btQuaternion::getIdentity(), from);
  const btTransform end(btQuaternion::getIdentity(), to);
  convexSweepTest(&sphere, start, end, hit);
  if (!hit.hasHit()) return {};
  return {hit.m_closestHitFraction, hit.m_hitNormalWorld};
}

// A compound's children are swept each from where it sits, so that a shape off the
// body's origin stops where it meets the wall, not a sphere at the origin.
SweptWorld::SweepHit SweptWorld::FirstHit(const btRigidBody& body, const btTransform& from,
                                          const btTransform& to) {
  const btCollisionShape* shape = body.getCollisionShape();
  if (!shape->isCompound())
    return Sweep(body, body.getCcdSweptSphereRadius(), from.getOrigin(), to.getOrigin());
  const auto* compound = static_cast<const btCompoundShape*>(shape);
  SweepHit first;
  for (int i = 0; i < compound->getNumChildShapes(); ++i) {
    const btTransform& child = compound->getChildTransform(i);
    const SweepHit hit = Sweep(body, SmallestHalfExtent(*compound->getChildShape(i)),
                               from * child.getOrigin(), to * child.getOrigin());
    if (hit.fraction < first.fraction) first = hit;
  }
  return first;
}

void SweptWorld::integrateTransforms(btScalar timeStep) {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody& body = *m_nonStaticRigidBodies[i];
    body.setHitFraction(1.0f);
    if (!body.isActive() || body.isStaticOrKinematicObject()) continue;
    btTransform predicted;
    body.predictIntegratedTransform(timeStep, predicted);
    const btTransform& from = body.getWorldTransform();
    const btScalar motion = (predicted.getOrigin() - from.getOrigin()).length2();
    if (body.getCcdSquareMotionThreshold() > 0.0f && body.getCcdSquareMotionThreshold() < motion) {
      const SweepHit hit = FirstHit(body, from, predicted);
      if (hit.fraction < 1.0f) {
        body.predictIntegratedTransform(timeStep * hit.fraction, predicted);
        body.setHitFraction(0.0f);
        // Stopped at the surface, the body loses its speed into it as a contact would
        // take it; else, left just short of a contact point, it would gather speed while
        // held back step after step.
        const btVector3 v = body.getLinearVelocity();
        if (const btScalar into = v.dot(hit.normal); into < 0.0f)
          body.setLinearVelocity(v - hit.normal * into);
      }
    }
    body.proceedToTransform(predicted);
  }
}

}  // namespace

// ------------------------------------------------------------------------------ world

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
  for (uint32_t& row : layerMatrix_) row = 0xFFFFFFFFu;
  impl_ = std::make_unique<Impl>(*this);
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(Vector3 gravity) {
  if (!Finite(gravity)) return;
  gravity_ = gravity;
  if (impl_->world) impl_->world->setGravity(ToBt(gravity));
  for (auto& b : impl_->bodies)
    if (b.rb != nullptr) impl_->ApplyMass(b);
  impl_->stale = true;
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  if (!LayerMask::IsValidLayer(a) || !LayerMask::IsValidLayer(b)) return true;
  return (layerMatrix_[a] >> static_cast<uint32_t>(b) & 1u) != 0u;
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
  if (!LayerMask::IsValidLayer(a) || !LayerMask::IsValidLayer(b)) return;
  const uint32_t bitB = 1u << static_cast<uint32_t>(b);
  const uint32_t bitA = 1u << static_cast<uint32_t>(a);
  layerMatrix_[a] = collide ? (layerMatrix_[a] | bitB) : (layerMatrix_[a] & ~bitB);
  layerMatrix_[b] = collide ? (layerMatrix_[b] | bitA) : (layerMatrix_[b] & ~bitA);
  ++impl_->keysRevision;
  // Existing pairs are filtered again: every object re-enters the broadphase.
  for (auto& c : impl_->colliders) c.built = false;
  for (auto& b2 : impl_->bodies) b2.dirty = true;
  impl_->stale = true;
}

void PhysicsWorld::Step(float dt) {
  Impl& w = *impl_;
  w.Sync();
  if ((w.liveColliders == 0 && w.liveBodies == 0) || !w.world) return;
  w.ApplyDrag(dt);
  w.world->stepSimulation(dt, 0, dt);
  w.WritePoses();
  w.Collect();
  w.Report();
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                           LayerMask mask) {
  Impl& w = *impl_;
  if (!UsableRay(origin, direction, maxDistance)) return false;
  w.SyncIfStale();
  const Vector3 dir = direction / direction.Magnitude();
  // No world yet (nothing ever joined) has no broadphase to measure the ray against.
  if (!w.world) return false;
  const float reach = w.RayLength(origin, maxDistance);
  RayCallback cb(w, mask, queriesHitTriggers_, false);
  w.world->rayTest(ToBt(origin), ToBt(origin + dir * reach), cb);
  if (cb.best.slot < 0) {
    if (keepRays_ > 0) NoteRay(origin, origin + dir * reach, false);
    return false;
  }
  hit = MakeHit(w, cb.best, origin, dir, reach);
  if (keepRays_ > 0) NoteRay(origin, hit.point, true);
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction,
                                                 float maxDistance, LayerMask mask) {
  Impl& w = *impl_;
  std::vector<RaycastHit> out;
  if (!UsableRay(origin, direction, maxDistance)) return out;
  w.SyncIfStale();
  const Vector3 dir = direction / direction.Magnitude();
  if (!w.world) return out;
  const float reach = w.RayLength(origin, maxDistance);
  RayCallback cb(w, mask, queriesHitTriggers_, true);
  w.world->rayTest(ToBt(origin), ToBt(origin + dir * reach), cb);
  std::stable_sort(cb.found.begin(), cb.found.end(),
                   [](const auto& x, const auto& y) { return x.fraction < y.fraction; });
  out.reserve(cb.found.size());
  for (const auto& f : cb.found) out.push_back(MakeHit(w, f, origin, dir, reach));
  if (keepRays_ > 0)
    NoteRay(origin, out.empty() ? origin + dir * reach : out.front().point, !out.empty());
  return out;
}

void PhysicsWorld::KeepRays(size_t count) {
  keepRays_ = count;
  while (rays_.size() > keepRays_) rays_.pop_front();
}

void PhysicsWorld::NoteRay(Vector3 origin, Vector3 end, bool hit) {
  if (rays_.size() == keepRays_) rays_.pop_front();
  rays_.push_back({origin, end, hit, engine_.Time().FrameCount()});
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 centre, float radius, LayerMask mask) {
  Impl& w = *impl_;
  std::vector<Collider*> out;
  if (!Finite(centre) || !(radius >= 0.0f) || !std::isfinite(radius)) return out;
  w.SyncIfStale();
  if (!w.world) return out;
  btSphereShape sphere(std::max(radius, 1e-4f));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
  OverlapCallback cb(w, &probe, mask, queriesHitTriggers_);
  w.world->contactTest(&probe, cb);
  std::sort(cb.slots.begin(), cb.slots.end(), [&w](int a, int b) {
    return w.colliders[static_cast<size_t>(a)].order < w.colliders[static_cast<size_t>(b)].order;
  });
  out.reserve(cb.slots.size());
  for (int s : cb.slots) out.push_back(w.colliders[static_cast<size_t>(s)].collider);
  return out;
}

int PhysicsWorld::OverlapSphere(Vector3 centre, float radius, std::span<Collider*> results,
                                LayerMask mask) {
  const std::vector<Collider*> all = OverlapSphere(centre, radius, mask);
  const size_t n = std::min(all.size(), results.size());
  std::copy_n(all.begin(), n, results.begin());
  return static_cast<int>(n);
}

// -------------------------------------------------------------------------- internals

void PhysicsWorld::Add(Rigidbody& rb) {
  Impl& w = *impl_;
  if (rb.physicsSlot_ >= 0) return;
  const int slot = TakeSlot(w.bodies, w.freeBodies);
  Impl::BodyRec& b = w.bodies[static_cast<size_t>(slot)];
  b = Impl::BodyRec{};
  b.rb = &rb;
  b.transform = &rb.GetTransform();
  const btTransform pose = Impl::PoseOf(rb.GetTransform());
  b.motion = w.motionPool.Make(pose);
  btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, b.motion.get(), &w.placeholder);
  b.body = w.bodyPool.Make(info);
  b.body->setUserIndex(kBodyObject);
  b.body->setUserIndex2(slot);
  b.body->setUserIndex3(-1);
  b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  b.body->setDamping(0.0f, 0.0f);
  b.body->setLinearVelocity(ToBt(rb.velocity_));
  b.body->setAngularVelocity(ToBt(rb.angularVelocity_));
  b.kinematic = rb.isKinematic_;
  w.ApplyMass(b);
  rb.physicsSlot_ = slot;
  w.bodyOf.try_emplace(&rb.GetGameObject(), slot);
  ++w.liveBodies;
  w.stale = true;
}

void PhysicsWorld::Remove(Rigidbody& rb) {
  Impl& w = *impl_;
  const int slot = rb.physicsSlot_;
  if (slot < 0) return;
  Impl::BodyRec& b = w.bodies[static_cast<size_t>(slot)];
  rb.velocity_ = FromBt(b.body->getLinearVelocity());
  rb.angularVelocity_ = FromBt(b.body->getAngularVelocity());
  if (b.inWorld) {
    w.TakeOut(*b.body);
  }
  // Its colliders find their next body (or none) at the next sync.
  for (int m : b.members) {
    auto& c = w.colliders[static_cast<size_t>(m)];
    c.body = -1;
    c.child = -1;
    c.built = false;
    w.NoteCollider(m);
  }
  auto it = w.bodyOf.find(&rb.GetGameObject());
  if (it != w.bodyOf.end() && it->second == slot) w.bodyOf.erase(it);
  b = Impl::BodyRec{};
  w.NoteBody(slot);
  w.freeBodies.push_back(slot);
  rb.physicsSlot_ = -1;
  --w.liveBodies;
  w.stale = true;
}

void PhysicsWorld::BodyChanged(Rigidbody& rb) {
  if (rb.physicsSlot_ < 0) return;
  Impl::BodyRec& b = impl_->bodies[static_cast<size_t>(rb.physicsSlot_)];
  impl_->stale = true;
  const bool wasKinematic = b.kinematic;
  const bool detected = b.detect;
  impl_->ApplyMass(b);
  // The broadphase filters pairs by kind of body: a change re-enters it, with the
  // body's own trigger colliders.
  if (wasKinematic != b.kinematic || detected != b.detect) b.dirty = true;
  if (detected != b.detect)
    for (auto& c : impl_->colliders)
      if (c.collider != nullptr && c.body == rb.physicsSlot_) c.built = false;
}

Vector3 PhysicsWorld::BodyVelocity(const Rigidbody& rb, bool angular) const {
  const btRigidBody& body = *impl_->bodies[static_cast<size_t>(rb.physicsSlot_)].body;
  return FromBt(angular ? body.getAngularVelocity() : body.getLinearVelocity());
}

void PhysicsWorld::SetBodyVelocity(Rigidbody& rb, Vector3 v, bool angular) {
  Impl::BodyRec& b = impl_->bodies[static_cast<size_t>(rb.physicsSlot_)];
  if (b.kinematic) return;
  if (angular)
    b.body->setAngularVelocity(ToBt(v) * b.body->getAngularFactor());
  else
    b.body->setLinearVelocity(ToBt(v) * b.body->getLinearFactor());
  b.body->activate(true);
}

void PhysicsWorld::AddBodyForce(Rigidbody& rb, Vector3 force, ForceMode mode) {
  Impl::BodyRec& b = impl_->bodies[static_cast<size_t>(rb.physicsSlot_)];
  if (b.kinematic) return;
  btRigidBody& body = *b.body;
  switch (mode) {
    case ForceMode::Force:
      body.applyCentralForce(ToBt(force));
      break;
    case ForceMode::Acceleration:
      body.applyCentralForce(ToBt(force * rb.mass_));
      break;
    case ForceMode::Impulse:
      body.applyCentralImpulse(ToBt(force));
      break;
    case ForceMode::VelocityChange:
      body.setLinearVelocity(body.getLinearVelocity() + ToBt(force) * body.getLinearFactor());
      break;
  }
  body.activate(true);
}

void PhysicsWorld::Add(Collider& collider) {
  Impl& w = *impl_;
  if (collider.physicsSlot_ >= 0) return;
  const int slot = TakeSlot(w.colliders, w.freeColliders);
  Impl::ColliderRec& c = w.colliders[static_cast<size_t>(slot)];
  c = Impl::ColliderRec{};
  c.collider = &collider;
  c.order = w.nextOrder++;
  w.NoteCollider(slot);
  collider.physicsSlot_ = slot;
  ++w.liveColliders;
  w.stale = true;
}

void PhysicsWorld::Remove(Collider& collider) {
  Impl& w = *impl_;
  const int slot = collider.physicsSlot_;
  if (slot < 0) return;
  w.EndPairsOf(slot);
  w.Detach(slot);
  w.colliders[static_cast<size_t>(slot)] = Impl::ColliderRec{};
  w.NoteCollider(slot);
  w.freeColliders.push_back(slot);
  collider.physicsSlot_ = -1;
  --w.liveColliders;
  w.stale = true;
}

void PhysicsWorld::ColliderChanged() {
  impl_->stale = true;
}

void PhysicsWorld::EndPairsLeavingTogether(const std::function<bool(const GameObject&)>& leaving) {
  impl_->EndPairsQuietly(leaving);
}

Rigidbody* PhysicsWorld::AttachedBody(const Collider& collider) const {
  if (collider.physicsSlot_ < 0) return nullptr;
  const int body = impl_->FindBody(collider.GetTransform());
  return body >= 0 ? impl_->bodies[static_cast<size_t>(body)].rb : nullptr;
}

std::vector<ContactPoint> PhysicsWorld::CurrentContacts() const {
  std::vector<ContactPoint> out;
  for (int slot : impl_->pairOrder) {
    const Impl::Pair& p = impl_->pairs[static_cast<size_t>(slot)];
    if (!p.used || !p.alive || p.zone || p.step != impl_->step) continue;
    const std::span<const ContactPoint> points = impl_->PointsOf(p);
    out.insert(out.end(), points.begin(), points.end());
  }
  return out;
}

Bounds PhysicsWorld::WorldBounds(const Collider& collider) const {
  const Vector3 at = collider.GetTransform().Position();
  if (collider.physicsSlot_ < 0) return {at, at};
  const auto& c = impl_->colliders[static_cast<size_t>(collider.physicsSlot_)];
  if (!c.built || !c.btShape) return {at, at};
  btTransform pose;
  if (c.own)
    pose = c.own->getWorldTransform();
  else if (c.body >= 0)
    pose = impl_->bodies[static_cast<size_t>(c.body)].body->getWorldTransform() * c.relative;
  else
    return {at, at};
  btVector3 lo;
  btVector3 hi;
  c.btShape->getAabb(pose, lo, hi);
  return {FromBt(lo), FromBt(hi)};
}

}  // namespace tarn
