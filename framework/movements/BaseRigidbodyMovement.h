#pragma once

#include "framework/movements/BaseMovement.h"
#include "platform/physics/Rigidbody.h"

namespace tarn {

/// The base of movements that drive a Rigidbody.
class BaseRigidbodyMovement : public BaseMovement<Rigidbody> {
  TARN_KIND(BaseRigidbodyMovement, BaseMovement<Rigidbody>)

 protected:
  BaseRigidbodyMovement() = default;
};

}  // namespace tarn
