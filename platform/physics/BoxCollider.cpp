/*
 * Registers the box's fields with a check on its size, and packs their current values into the
 * ColliderShape that describes it.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/FloatText.h"
#include "platform/core/KindBuilder.h"

namespace tarn {

TARN_DEFINE_KIND(BoxCollider) {
  kind.Menu("Physics/Box Collider")
      .Field("center", &BoxCollider::centre)
      .Field("size", &BoxCollider::size)
      .Check<&BoxCollider::SizeProblem>("size");
}

std::string BoxCollider::SizeProblem() const {
  // NaN fails every >= test, so it is reported like a negative length, while 0 passes.
  if (size.x >= 0.0f && size.y >= 0.0f && size.z >= 0.0f) return {};
  return "expected a size of at least 0 on every axis, got [" + FloatText(size.x) + ", " +
         FloatText(size.y) + ", " + FloatText(size.z) + "]";
}

ColliderShape BoxCollider::Shape() const {
  ColliderShape s;
  s.type = ColliderShape::Type::Box;
  s.centre = centre;
  s.size = size;
  return s;
}

}  // namespace tarn
