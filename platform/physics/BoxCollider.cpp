#include "platform/physics/BoxCollider.h"

#include "platform/core/KindBuilder.h"

namespace tarn {

TARN_DEFINE_KIND(BoxCollider) {
  kind.Menu("Physics/Box Collider")
      .Field("center", &BoxCollider::centre)
      .Field("size", &BoxCollider::size);
}

ColliderShape BoxCollider::Shape() const {
  ColliderShape s;
  s.type = ColliderShape::Type::Box;
  s.centre = centre;
  s.size = size;
  return s;
}

}  // namespace tarn
