#pragma once
// RaycastResult: what a pointer's ray met, as pointer events carry it.

#include <string_view>

#include "platform/core/Codec.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/GameObject.h"

namespace tarn {

struct RaycastResult {
  /// The object that was hit (a hit collider's own object); none when nothing was hit.
  Handle<GameObject> gameObject;
  /// Point of impact in world space.
  Vector3 worldPosition;
  /// Unit surface normal at the point of impact.
  Vector3 worldNormal;
  /// From the ray's origin to the point of impact, world units.
  float distance = 0.0f;
  /// The screen point the ray was cast through, pixels from the bottom-left corner.
  Vector2 screenPosition;

  bool IsValid() const { return gameObject.Get() != nullptr; }

  static constexpr std::string_view kRecordName = "RaycastResult";
  static void DescribeRecord(RecordBuilder<RaycastResult>& r) {
    r.Field("gameObject", &RaycastResult::gameObject)
        .Field("worldPosition", &RaycastResult::worldPosition)
        .Field("worldNormal", &RaycastResult::worldNormal)
        .Field("distance", &RaycastResult::distance)
        .Field("screenPosition", &RaycastResult::screenPosition);
  }
};

}  // namespace tarn
