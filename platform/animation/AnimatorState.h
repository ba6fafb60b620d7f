#pragma once
// AnimatorState: a node of an animator controller that plays one clip:
// {"name": "Run", "clip": "data/CharacterRun.json", "speed": 1, "transitions": [...]}.

#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorTransition.h"
#include "platform/core/Codec.h"
#include "platform/core/Handle.h"

namespace tarn {

/// Whether a state loops: authored as a bool; left out, the clip decides.
struct StateLoop {
  bool given = false;
  bool value = true;
};

template <>
struct Codec<StateLoop> : PlainCodec<StateLoop> {
  static std::string TypeName() { return "bool"; }
  static void Decode(const Json& j, StateLoop& out, DecodeContext& ctx) {
    Codec<bool>::Decode(j, out.value, ctx);
    out.given = j.is_boolean();
  }
  static Json Encode(const StateLoop& v) { return v.given ? Json(v.value) : Json(nullptr); }
};

struct AnimatorState {
  std::string name;
  /// None: the state holds the rest pose and its normalized time runs as for 1 second.
  Handle<AnimationClip> clip;
  /// Multiplies the clip's playing speed; 0 or more.
  float speed = 1.0f;
  StateLoop loop;
  /// Tried in order after the controller's any-state transitions.
  std::vector<AnimatorTransition> transitions;

  /// Whether it starts over after its clip's length.
  bool Loops() const;

  /// What was refused as it was read (none for one built in code).
  RefusedFields refused;

  static constexpr std::string_view kRecordName = "AnimatorState";
  static void DescribeRecord(RecordBuilder<AnimatorState>& r);
};

}  // namespace tarn
