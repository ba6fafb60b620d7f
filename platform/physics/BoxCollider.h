#pragma once
// BoxCollider: a box around `centre` with edge lengths `size`, in the object's axes
// and scaled by its transform.

#include "platform/physics/Collider.h"

namespace tarn {

class BoxCollider final : public Collider {
  TARN_KIND(BoxCollider, Collider)

 public:
  /// Local offset of the box centre, world units before scale.
  Vector3 centre;
  /// Edge lengths, world units before scale; authored at least 0 each, and negative
  /// lengths set by code count as their size.
  Vector3 size = Vector3::One();

  ColliderShape Shape() const override;

 private:
  std::string SizeProblem() const;
};

}  // namespace tarn
