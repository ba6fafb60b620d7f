/*
 * Ties the three fields of a condition to the keys they have in authored JSON.
 */
#include "platform/animation/AnimatorCondition.h"

namespace tarn {

void AnimatorCondition::DescribeRecord(RecordBuilder<AnimatorCondition>& r) {
  r.Field("parameter", &AnimatorCondition::parameter)
      .Field("mode", &AnimatorCondition::mode)
      .Field("threshold", &AnimatorCondition::threshold);
}

}  // namespace tarn
