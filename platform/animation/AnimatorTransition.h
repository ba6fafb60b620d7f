#pragma once
// AnimatorTransition: a way out of a state (or out of any state) into the state `to`,
// taken at the first posing at which every condition holds and, with an exit time, the
// state's normalized time has reached it (see docs/CONTENT.md, "Animation").

#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorCondition.h"

namespace tarn {

struct AnimatorTransition {
  /// The name of the destination state.
  std::string to;
  /// All must hold; triggers tested with If are reset when the transition is taken.
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  /// In the source state's normalized time (1 = the end of its first play).
  float exitTime = 1.0f;
  /// Seconds of cross-fade from the old pose into the new state (0 cuts).
  float duration = 0.0f;
  /// For a transition from any state: whether it may restart the state it leads to.
  bool canTransitionToSelf = false;

  /// What was refused as it was read (none for one built in code).
  RefusedFields refused;

  static constexpr std::string_view kRecordName = "AnimatorTransition";
  static void DescribeRecord(RecordBuilder<AnimatorTransition>& r);
};

}  // namespace tarn
