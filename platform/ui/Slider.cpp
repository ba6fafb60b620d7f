/*
 * Keeps a number within its bounds, turns pointer positions into that number, and turns the number
 * into anchors for the fill and handle. The setters and the pointer handlers end in Set, which
 * ignores an unchanged value and otherwise stores, traces, updates the visuals and notifies, in
 * that order. Awake writes the value directly, so an authored value causes no trace record or
 * event.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/FloatText.h"
#include "platform/core/KindBuilder.h"
#include "platform/input/PointerEventData.h"
#include "platform/ui/UiTrace.h"

namespace tarn {

TARN_DEFINE_KIND(Slider) {
  kind.Menu("UI/Slider")
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Field("direction", &Slider::direction)
      .Field("minValue", &Slider::minValue_)
      .Field("maxValue", &Slider::maxValue_)
      .Field("wholeNumbers", &Slider::wholeNumbers_)
      .Field("value", &Slider::value_)
      .Header("Events")
      .Field("onValueChanged", &Slider::onValueChanged)
      .Op<&Slider::SetValue>("SetValue")
      .Op<&Slider::SetValueWithoutNotify>("SetValueWithoutNotify")
      .Op<&Slider::SetMinValue>("SetMinValue")
      .Op<&Slider::SetMaxValue>("SetMaxValue");
}

namespace {
bool Vertical(SliderDirection d) {
  return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom;
}
bool Reversed(SliderDirection d) {
  return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}
}  // namespace

void Slider::Awake() {
  // An authored value outside the bounds is brought in quietly: nothing changed yet.
  value_ = Kept(value_);
  UpdateVisuals();
}

float Slider::Kept(float v) const {
  float lo = std::min(minValue_, maxValue_);
  float hi = std::max(minValue_, maxValue_);
  // NaN compares false with both bounds and would pass through the clamp unchanged.
  if (std::isnan(v)) v = lo;
  // The bounds are rounded too, so the clamp cannot bring a fraction back: bounds 0.4 and 9.6
  // become 0 and 10, and 9.7 is kept as 10.
  if (wholeNumbers_) {
    // + 0.0f: a value rounded up to zero from below is 0, not -0.
    lo = std::round(lo) + 0.0f;
    hi = std::round(hi) + 0.0f;
    v = std::round(v) + 0.0f;
  }
  return std::clamp(v, lo, hi);
}

void Slider::SetValue(float value) {
  Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
  Set(value, false);
}

void Slider::SetMinValue(float value) {
  minValue_ = value;
  Set(value_, true);
  // Set returns early when the value still fits, yet its place between the bounds has moved: 5 in
  // 0 to 10 sits at 0.5, but at 0.375 once the minimum is 2.
  UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
  maxValue_ = value;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
  wholeNumbers_ = on;
  Set(value_, true);
}

float Slider::NormalizedValue() const {
  // Passing the bounds through Kept rounds them when whole numbers are on, so the range matches
  // the one value_ is clamped to. Equal bounds give 0 instead of a division by zero.
  const float lo = Kept(std::min(minValue_, maxValue_));
  const float hi = Kept(std::max(minValue_, maxValue_));
  return hi > lo ? (value_ - lo) / (hi - lo) : 0.0f;
}

void Slider::Set(float value, bool notify) {
  const float kept = Kept(value);
  if (kept == value_) return;
  value_ = kept;
  TraceUiChange(*this, "value", FloatJson(kept));
  UpdateVisuals();
  // Comes last, so listeners find the value stored and the anchors already moved.
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::OnPointerDown(const PointerEventData& data) {
  FollowPointer(data);
}

void Slider::OnDrag(const PointerEventData& data) {
  FollowPointer(data);
}

void Slider::FollowPointer(const PointerEventData& data) {
  if (!Takes(data)) return;
  // PixelRect lays out again first, so the track is current even if something moved since the last
  // layout.
  const Rect track = GetComponent<RectTransform>()->PixelRect();
  const bool vertical = Vertical(direction);
  const float length = vertical ? track.height : track.width;
  // Written as a negation so that a NaN length is refused along with zero.
  if (!(length > 0.0f)) return;
  const float along = vertical ? data.position.y - track.y : data.position.x - track.x;
  // On a RightToLeft track at x 100 and 200 wide, a pointer at x 150 gives 0.25, flipped to 0.75;
  // with bounds 0 to 10 that is 7.5, or 8 with whole numbers. A pointer beyond either end counts
  // as at that end.
  float t = std::clamp(along / length, 0.0f, 1.0f);
  if (Reversed(direction)) t = 1.0f - t;
  // Along the track the slider shows: with whole numbers, between its rounded bounds.
  const float lo = Kept(std::min(minValue_, maxValue_));
  const float hi = Kept(std::max(minValue_, maxValue_));
  SetValue(lo + (hi - lo) * t);
}

void Slider::UpdateVisuals() {
  const bool vertical = Vertical(direction);
  const bool reversed = Reversed(direction);
  const float t = NormalizedValue();
  // Changes only the component along the slider, so the anchors across it stay as authored.
  const auto setAxis = [vertical](Vector2 v, float value) {
    (vertical ? v.y : v.x) = value;
    return v;
  };
  // At t 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed.
  if (RectTransform* fill = fillRect.Get()) {
    fill->SetAnchorMin(setAxis(fill->AnchorMin(), reversed ? 1.0f - t : 0.0f));
    fill->SetAnchorMax(setAxis(fill->AnchorMax(), reversed ? 1.0f : t));
  }
  if (RectTransform* handle = handleRect.Get()) {
    const float at = reversed ? 1.0f - t : t;
    handle->SetAnchorMin(setAxis(handle->AnchorMin(), at));
    handle->SetAnchorMax(setAxis(handle->AnchorMax(), at));
  }
}

}  // namespace tarn
