/*
 * Binds the authored keys of a transition to its members; unlike the fields of an animator
 * parameter value, none of them is marked Required.
 */
#include "platform/animation/AnimatorTransition.h"

namespace tarn {

void AnimatorTransition::DescribeRecord(RecordBuilder<AnimatorTransition>& r) {
  r.Field("to", &AnimatorTransition::to)
      .Field("conditions", &AnimatorTransition::conditions)
      .Field("hasExitTime", &AnimatorTransition::hasExitTime)
      .Field("exitTime", &AnimatorTransition::exitTime)
      .Field("duration", &AnimatorTransition::duration)
      .Field("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
}

}  // namespace tarn
