#pragma once
// Collision: the record of one contact, as contact handlers receive it.

#include <string_view>

#include "platform/core/Codec.h"
#include "platform/math/Vector3.h"
#include "platform/scene/GameObject.h"

namespace tarn {

struct Collision {
  /// The other object of the contact.
  Handle<GameObject> gameObject;
  /// Velocity of the other body relative to this one, world units per second.
  Vector3 relativeVelocity;
  /// The first contact point, in world space.
  Vector3 point;
  /// The contact normal at `point`, pointing away from the other body.
  Vector3 normal;

  static constexpr std::string_view kRecordName = "Collision";
  static void DescribeRecord(RecordBuilder<Collision>& r) {
    r.Field("gameObject", &Collision::gameObject)
        .Field("relativeVelocity", &Collision::relativeVelocity)
        .Field("point", &Collision::point)
        .Field("normal", &Collision::normal);
  }
};

}  // namespace tarn
