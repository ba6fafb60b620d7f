/*
 * Writes the math value types to a stream as short one-line text. Numbers follow the stream's own
 * precision, six significant digits by default, so two values that compare unequal can print
 * alike.
 */
#pragma once

#include <ostream>

#include "platform/math/Color.h"
#include "platform/math/LayerMask.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

// Stream output for logs and test failure messages, e.g. "(1, 0, 0)".

namespace tarn {

inline std::ostream& operator<<(std::ostream& os, Vector2 v) {
  return os << '(' << v.x << ", " << v.y << ')';
}

inline std::ostream& operator<<(std::ostream& os, Vector3 v) {
  return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

// Printed in storage order (x, y, z, w).
inline std::ostream& operator<<(std::ostream& os, Quaternion q) {
  return os << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

// The prefix tells a colour from a quaternion, which also prints as four numbers.
inline std::ostream& operator<<(std::ostream& os, Color c) {
  return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

inline std::ostream& operator<<(std::ostream& os, const Rect& r) {
  return os << "(x:" << r.x << ", y:" << r.y << ", width:" << r.width << ", height:" << r.height
            << ')';
}

inline std::ostream& operator<<(std::ostream& os, LayerMask m) {
  // Hex shows the layer bits, so layers 0 and 5 print as LayerMask(0x21). The switch to decimal
  // keeps later integers on the stream out of hex.
  return os << "LayerMask(0x" << std::hex << m.value << std::dec << ')';
}

}  // namespace tarn
