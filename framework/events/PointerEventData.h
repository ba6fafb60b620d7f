#pragma once

#include <string_view>

#include "platform/core/Codec.h"
#include "platform/math/Vector2.h"

namespace tarn {

/// One pointer (touch or mouse) event, in screen pixels from the bottom-left corner.
struct PointerEventData {
  /// Where the pointer is now.
  Vector2 position;
  /// Where it went down.
  Vector2 pressPosition;
  /// Presses in quick succession at this point so far (1 for a single click).
  int clickCount = 0;

  static constexpr std::string_view kRecordName = "PointerEventData";
  static void DescribeRecord(RecordBuilder<PointerEventData>& r);
};

}  // namespace tarn
