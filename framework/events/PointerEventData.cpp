/*
 * Describes the pointer record by pairing each field name with the member that holds its value.
 */
#include "framework/events/PointerEventData.h"

namespace tarn {

void PointerEventData::DescribeRecord(RecordBuilder<PointerEventData>& r) {
  r.Field("position", &PointerEventData::position)
      .Field("pressPosition", &PointerEventData::pressPosition)
      .Field("clickCount", &PointerEventData::clickCount);
}

}  // namespace tarn
