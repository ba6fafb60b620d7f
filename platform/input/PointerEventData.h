#pragma once
// PointerEventData: one pointer (a finger or a mouse button) at the moment of a click, as
// PointerRouter hands it to the components that take clicks. Positions are screen
// pixels from the bottom-left corner; times are unscaled seconds.

#include <string_view>

#include "platform/core/Codec.h"
#include "platform/core/EnumTraits.h"
#include "platform/input/RaycastResult.h"
#include "platform/math/Vector2.h"

namespace tarn {

/// Which mouse button made the pointer; a finger counts as Left.
enum class PointerButton : uint8_t { Left = 0, Right = 1, Middle = 2 };
TARN_ENUM(PointerButton, {"Left", PointerButton::Left}, {"Right", PointerButton::Right},
          {"Middle", PointerButton::Middle});

struct PointerEventData {
  /// A finger's id on a touch screen; kMouseLeft, kMouseRight or kMouseMiddle for the
  /// mouse buttons (negative, so they never meet a finger id).
  static constexpr int kMouseLeft = -1;
  static constexpr int kMouseRight = -2;
  static constexpr int kMouseMiddle = -3;

  int pointerId = 0;
  /// Where the pointer is now.
  Vector2 position;
  /// Its movement since the previous frame.
  Vector2 delta;
  /// Where it went down.
  Vector2 pressPosition;
  PointerButton button = PointerButton::Left;
  /// Clicks in quick succession at this spot so far, this one included (1 for a single
  /// click): the input's multi-tap rule (Input::kMultiTapSeconds, kMultiTapPixels).
  int clickCount = 0;
  /// Unscaled time of this click.
  float clickTime = 0.0f;
  /// What the ray met when the pointer went down, and where it is now.
  RaycastResult pointerPressRaycast;
  RaycastResult pointerCurrentRaycast;

  static constexpr std::string_view kRecordName = "PointerEventData";
  static void DescribeRecord(RecordBuilder<PointerEventData>& r);
};

}  // namespace tarn
