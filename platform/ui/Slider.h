#pragma once
// Slider: a value between a minimum and a maximum, set from code, from wiring or by the
// pointer: a press on the slider puts the value at the pointer along its direction
// (the slider's own rectangle is the track) and a drag keeps it there. The value is
// kept within the bounds (taken in rising order, whichever is larger) and, with
// wholeNumbers, rounded to the nearest whole number (halves away from zero; the bounds
// rounded too). Each change raises onValueChanged with the new value and is a trace
// record {"kind": "ui", "object": PATH, "value": VALUE}. The fill rectangle's anchors
// stretch from the start to the value and the handle's sit at the value (set when it
// wakes and at each change of the value or the bounds).

#include <cstdint>

#include "platform/core/EnumTraits.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/input/IDragHandler.h"
#include "platform/input/IPointerDownHandler.h"
#include "platform/math/Vector2.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace tarn {

enum class SliderDirection : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
TARN_ENUM(SliderDirection, {"LeftToRight", SliderDirection::LeftToRight},
          {"RightToLeft", SliderDirection::RightToLeft},
          {"BottomToTop", SliderDirection::BottomToTop},
          {"TopToBottom", SliderDirection::TopToBottom});

class Slider final : public Selectable, public IPointerDownHandler, public IDragHandler {
  TARN_KIND(Slider, Selectable)

 public:
  /// Optional: stretched from the start of the track to the value.
  Handle<RectTransform> fillRect;
  /// Optional: placed at the value.
  Handle<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  Event<float> onValueChanged;

  float Value() const { return value_; }
  /// Kept within the bounds (NaN reads as the lower); raises onValueChanged on a change.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float MinValue() const { return minValue_; }
  /// The value is kept within the new bounds, which raises onValueChanged if it moves.
  void SetMinValue(float value);
  float MaxValue() const { return maxValue_; }
  void SetMaxValue(float value);
  bool WholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool on);
  /// Where the value lies between the bounds, 0 to 1 (0 when they are equal).
  float NormalizedValue() const;

  void OnPointerDown(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;

 protected:
  void Awake() override;

 private:
  /// The value `v` is kept as.
  float Kept(float v) const;
  void Set(float value, bool notify);
  void FollowPointer(const PointerEventData& data);
  void UpdateVisuals();

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  bool wholeNumbers_ = false;
  float value_ = 0.0f;
};

}  // namespace tarn
