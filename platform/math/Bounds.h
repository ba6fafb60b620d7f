#pragma once

#include "platform/math/Vector3.h"

namespace tarn {

/// An axis-aligned box; min <= max on every axis for a box that holds anything.
struct Bounds {
  Vector3 min;
  Vector3 max;
  Vector3 Centre() const { return (min + max) * 0.5f; }
  Vector3 Size() const { return max - min; }
  /// Half the size.
  Vector3 Extents() const { return (max - min) * 0.5f; }
};

}  // namespace tarn
