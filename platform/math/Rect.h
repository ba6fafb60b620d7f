#pragma once

#include "platform/math/Vector2.h"

namespace tarn {

// Axis-aligned rectangle given by a corner (x, y) and a size. A negative width or height
// extends the rectangle towards smaller coordinates; Min() and Max() are always ordered.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  // Corner with the smallest coordinates.
  constexpr Vector2 Min() const {
    return {width < 0.0f ? x + width : x, height < 0.0f ? y + height : y};
  }
  // Corner with the largest coordinates.
  constexpr Vector2 Max() const {
    return {width < 0.0f ? x : x + width, height < 0.0f ? y : y + height};
  }
  constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

  // Half-open test: Min() is inside, Max() is not, so adjacent rects never both contain a point.
  constexpr bool Contains(Vector2 p) const {
    const Vector2 lo = Min();
    const Vector2 hi = Max();
    return p.x >= lo.x && p.x < hi.x && p.y >= lo.y && p.y < hi.y;
  }
};

constexpr bool operator==(const Rect& a, const Rect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
constexpr bool operator!=(const Rect& a, const Rect& b) {
  return !(a == b);
}

}  // namespace tarn
