/*
 * Describes both key records with time and value required, so that neither silently falls back to
 * its default.
 */
#include "platform/animation/AnimationKeys.h"

namespace tarn {

void PositionKey::DescribeRecord(RecordBuilder<PositionKey>& r) {
  r.Field("time", &PositionKey::time).Required().Field("value", &PositionKey::value).Required();
}

void RotationKey::DescribeRecord(RecordBuilder<RotationKey>& r) {
  r.Field("time", &RotationKey::time).Required().Field("value", &RotationKey::value).Required();
}

}  // namespace tarn
