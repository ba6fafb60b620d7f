#pragma once

#include "framework/movements/BaseMovement.h"
#include "platform/scene/Transform.h"

namespace tarn {

/// The base of movements that drive a Transform.
class BaseTransformMovement : public BaseMovement<Transform> {
  TARN_KIND(BaseTransformMovement, BaseMovement<Transform>)

 protected:
  BaseTransformMovement() = default;
};

}  // namespace tarn
