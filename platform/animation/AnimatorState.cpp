/*
 * Binds a state's authored keys to its members and settles whether it repeats: its own setting
 * wins, then the clip's.
 */
#include "platform/animation/AnimatorState.h"

namespace tarn {

bool AnimatorState::Loops() const {
  if (loop.given) return loop.value;
  const AnimationClip* c = clip.Get();
  // Without a clip there is no flag to ask, so the state loops.
  return c == nullptr || c->loop;
}

void AnimatorState::DescribeRecord(RecordBuilder<AnimatorState>& r) {
  r.Field("name", &AnimatorState::name)
      .Field("clip", &AnimatorState::clip)
      .Field("speed", &AnimatorState::speed)
      .Field("loop", &AnimatorState::loop)
      .Field("transitions", &AnimatorState::transitions);
}

}  // namespace tarn
