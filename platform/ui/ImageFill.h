#pragma once
// ImageFill: how much of an image's rectangle is drawn. A simple image is drawn whole; a
// filled one only its first `amount` (0 to 1) along the fill method, starting at the
// origin:
//   Horizontal  origin 0 left, 1 right
//   Vertical    origin 0 bottom, 1 top
//   Radial360   a sweep around the centre starting at origin 0 bottom, 1 right, 2 top,
//               3 left, clockwise or not

#include <cstdint>

#include "platform/core/EnumTraits.h"

namespace tarn {

enum class ImageType : uint8_t { Simple, Filled };
TARN_ENUM(ImageType, {"Simple", ImageType::Simple}, {"Filled", ImageType::Filled});

enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };
TARN_ENUM(FillMethod, {"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical},
          {"Radial360", FillMethod::Radial360});

struct ImageFill {
  ImageType type = ImageType::Simple;
  FillMethod method = FillMethod::Horizontal;
  /// Read modulo the origins of the method (0-1 for the straight fills, 0-3 radial).
  int origin = 0;
  /// 0 to 1.
  float amount = 1.0f;
  /// Radial fills only.
  bool clockwise = true;
};

}  // namespace tarn
