#pragma once
// PhysicsBaselineWorld: a Bullet world built directly, with the parts and settings the
// engine's physics world uses (default collision configuration, dynamic AABB tree
// broadphase, sequential impulse solver, box margin 0.01), for the physics benchmarks'
// baselines.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace tarn::bench {

struct PhysicsBaselineWorld {
  static constexpr float kMargin = 0.01f;

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btMotionState>> motions;
  std::vector<std::unique_ptr<btCollisionObject>> objects;

  PhysicsBaselineWorld() { world.setGravity(btVector3(0, -9.81f, 0)); }
  ~PhysicsBaselineWorld() {
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
      world.removeCollisionObject(it->get());
  }
  PhysicsBaselineWorld(const PhysicsBaselineWorld&) = delete;
  PhysicsBaselineWorld& operator=(const PhysicsBaselineWorld&) = delete;

  btBoxShape& Box(btVector3 size) {
    auto shape = std::make_unique<btBoxShape>(size * 0.5f);
    shape->setMargin(kMargin);
    auto& out = *shape;
    shapes.push_back(std::move(shape));
    return out;
  }
  btSphereShape& Sphere(float radius) {
    auto shape = std::make_unique<btSphereShape>(radius);
    auto& out = *shape;
    shapes.push_back(std::move(shape));
    return out;
  }
  /// `child` alone in a compound, the way the engine wraps every body's colliders.
  btCompoundShape& Compound(btCollisionShape& child) {
    auto shape = std::make_unique<btCompoundShape>(true, 1);
    shape->addChildShape(btTransform::getIdentity(), &child);
    auto& out = *shape;
    shapes.push_back(std::move(shape));
    return out;
  }
  /// A static object of `shape` at `at`.
  btCollisionObject& Static(btCollisionShape& shape, btVector3 at) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(&shape);
    object->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    world.addCollisionObject(object.get());
    auto& out = *object;
    objects.push_back(std::move(object));
    return out;
  }
  /// A dynamic body of `shape` and `mass` kilograms at `at`, undamped.
  /// Its inertia is that of `inertiaOf` (the shape itself unless given).
  btRigidBody& Dynamic(btCollisionShape& shape, float mass, btVector3 at,
                       btCollisionShape* inertiaOf = nullptr) {
    btVector3 inertia(0, 0, 0);
    (inertiaOf != nullptr ? *inertiaOf : shape).calculateLocalInertia(mass, inertia);
    auto motion =
        std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), at));
    btRigidBody::btRigidBodyConstructionInfo info(mass, motion.get(), &shape, inertia);
    auto body = std::make_unique<btRigidBody>(info);
    body->setDamping(0.0f, 0.0f);
    world.addRigidBody(body.get());
    auto& out = *body;
    motions.push_back(std::move(motion));
    objects.push_back(std::move(body));
    return out;
  }
};

}  // namespace tarn::bench
