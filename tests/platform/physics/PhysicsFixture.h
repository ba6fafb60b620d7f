#pragma once
// PhysicsFixture: a scene fixture with helpers that place boxes, spheres and bodies.

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Transform.h"
#include "tests/platform/physics/ContactRecorder.h"
#include "tests/support/SceneFixture.h"

namespace tarn::test {

class PhysicsFixture : public SceneFixture {
 protected:
  /// A static box of `size` at `at`, with a recorder.
  GameObject& Box(std::string name, Vector3 at, Vector3 size = Vector3::One(),
                  Transform* parent = nullptr) {
    GameObject& go = Make(std::move(name), parent);
    go.GetTransform().SetPosition(at);
    go.AddComponent<BoxCollider>().size = size;
    go.AddComponent<ContactRecorder>();
    return go;
  }
  /// A sphere of `radius` at `at`, with a recorder.
  GameObject& Ball(std::string name, Vector3 at, float radius = 0.5f) {
    GameObject& go = Make(std::move(name));
    go.GetTransform().SetPosition(at);
    go.AddComponent<SphereCollider>().radius = radius;
    go.AddComponent<ContactRecorder>();
    return go;
  }
  static Rigidbody& Body(GameObject& go, bool kinematic = false) {
    Rigidbody& rb = go.AddComponent<Rigidbody>();
    rb.SetKinematic(kinematic);
    return rb;
  }
  /// Runs `steps` frames of exactly one physics step each.
  void Steps(int steps) { Step(steps, engine.Time().FixedDeltaTime()); }
};

}  // namespace tarn::test
