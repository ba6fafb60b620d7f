#pragma once
// Collision: the record of one contact, as contact handlers receive it. It describes
// the other side; normals point away from the other side, towards the receiver.

#include <string_view>
#include <vector>

#include "platform/core/Codec.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace tarn {

/// One point of a contact, in world space.
struct ContactPoint {
  Vector3 point;
  /// Unit normal, pointing away from the other side.
  Vector3 normal;
  /// Distance between the surfaces along the normal; negative while they overlap.
  float separation = 0.0f;

  static constexpr std::string_view kRecordName = "ContactPoint";
  static void DescribeRecord(RecordBuilder<ContactPoint>& r) {
    r.Field("point", &ContactPoint::point)
        .Field("normal", &ContactPoint::normal)
        .Field("separation", &ContactPoint::separation);
  }
};

struct Collision {
  /// The other object of the contact: its body's object where it has a body.
  Handle<GameObject> gameObject;
  /// Velocity of the other body relative to this one at the contact's begin (kept for
  /// its stay and end), world units per second.
  Vector3 relativeVelocity;
  /// The first contact point, in world space.
  Vector3 point;
  /// The contact normal at `point`, pointing away from the other body.
  Vector3 normal;
  /// The other collider and its body (none for a static collider).
  Handle<Collider> collider;
  Handle<Rigidbody> rigidbody;
  /// Every point of the contact in the last step (empty at the end).
  std::vector<ContactPoint> contacts;
  /// The impulse the contact gave the receiver in the last step, newton-seconds.
  Vector3 impulse;

  static constexpr std::string_view kRecordName = "Collision";
  static void DescribeRecord(RecordBuilder<Collision>& r) {
    r.Field("gameObject", &Collision::gameObject)
        .Field("relativeVelocity", &Collision::relativeVelocity)
        .Field("point", &Collision::point)
        .Field("normal", &Collision::normal)
        .Field("collider", &Collision::collider)
        .Field("rigidbody", &Collision::rigidbody)
        .Field("contacts", &Collision::contacts)
        .Field("impulse", &Collision::impulse);
  }
};

}  // namespace tarn
