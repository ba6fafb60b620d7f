#pragma once
// Padding: space kept free inside the four edges of a rectangle, in the element's units.

#include <string_view>

#include "platform/core/Codec.h"

namespace tarn {

struct Padding {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;

  static constexpr std::string_view kRecordName = "Padding";
  static void DescribeRecord(RecordBuilder<Padding>& r) {
    r.Field("left", &Padding::left)
        .Field("right", &Padding::right)
        .Field("top", &Padding::top)
        .Field("bottom", &Padding::bottom);
  }
};

}  // namespace tarn
