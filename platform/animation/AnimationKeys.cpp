#include "platform/animation/AnimationKeys.h"

namespace tarn {

void PositionKey::DescribeRecord(RecordBuilder<PositionKey>& r) {
  r.Field("time", &PositionKey::time).Field("value", &PositionKey::value);
}

void RotationKey::DescribeRecord(RecordBuilder<RotationKey>& r) {
  r.Field("time", &RotationKey::time).Field("value", &RotationKey::value);
}

}  // namespace tarn
