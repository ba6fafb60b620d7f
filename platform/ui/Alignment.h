#pragma once
// Alignment: where content sits inside a rectangle, on both axes: a text inside its
// element, or a layout group's children inside its padded area.

#include <cstdint>

#include "platform/core/EnumTraits.h"
#include "platform/math/Vector2.h"

namespace tarn {

enum class Alignment : uint8_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};
TARN_ENUM(Alignment, {"UpperLeft", Alignment::UpperLeft}, {"UpperCenter", Alignment::UpperCenter},
          {"UpperRight", Alignment::UpperRight}, {"MiddleLeft", Alignment::MiddleLeft},
          {"MiddleCenter", Alignment::MiddleCenter}, {"MiddleRight", Alignment::MiddleRight},
          {"LowerLeft", Alignment::LowerLeft}, {"LowerCenter", Alignment::LowerCenter},
          {"LowerRight", Alignment::LowerRight});

/// The alignment as fractions of the free space left of and below the content: x 0 left,
/// 0.5 centre, 1 right; y 0 bottom, 0.5 middle, 1 top (y grows upwards).
constexpr Vector2 AlignmentFractions(Alignment a) {
  const auto i = static_cast<int>(a);
  return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

}  // namespace tarn
