/*
 * Gives the record builder a name and member pointer for each field of the event data, so the
 * fields can be handled by name; one added to the struct is left out until it is listed here too.
 */
#include "platform/input/PointerEventData.h"

namespace tarn {

void PointerEventData::DescribeRecord(RecordBuilder<PointerEventData>& r) {
  r.Field("pointerId", &PointerEventData::pointerId)
      .Field("position", &PointerEventData::position)
      .Field("delta", &PointerEventData::delta)
      .Field("pressPosition", &PointerEventData::pressPosition)
      .Field("button", &PointerEventData::button)
      .Field("clickCount", &PointerEventData::clickCount)
      .Field("clickTime", &PointerEventData::clickTime)
      .Field("pointerPressRaycast", &PointerEventData::pointerPressRaycast)
      .Field("pointerCurrentRaycast", &PointerEventData::pointerCurrentRaycast);
}

}  // namespace tarn
