#pragma once
// AnimatorGraph: an animator controller in the form posing reads: names resolved to
// indices, parameter names to their hashed ids, every clip's bone paths gathered into
// one list of bones with the channels some clip animates. Built once per controller
// (AnimatorController::Graph); what cannot be resolved is reported and left out, so a
// transition to an unknown state or on an unknown parameter is never taken.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorCondition.h"
#include "platform/animation/AnimatorParameter.h"
#include "platform/core/Handle.h"
#include "platform/core/RefusedFields.h"

namespace tarn {

class AnimatorController;
class DecodeContext;

struct AnimatorGraph {
  struct Parameter {
    std::string name;
    int id = 0;  ///< Animator::StringToHash(name)
    AnimatorParameterType type = AnimatorParameterType::Float;
    float floatDefault = 0.0f;
    int intDefault = 0;
    bool boolDefault = false;
  };
  struct Condition {
    uint32_t parameter = 0;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
  };
  struct Transition {
    uint32_t target = 0;
    uint32_t firstCondition = 0;
    uint32_t conditionCount = 0;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f;
    bool canTransitionToSelf = false;
  };
  /// One curve of a state's clip and the bone it poses.
  struct Channel {
    uint32_t curve = 0;  ///< index into the clip's curves
    uint32_t bone = 0;   ///< index into bones
  };
  struct State {
    std::string name;
    Handle<AnimationClip> clip;
    float length = 1.0f;  ///< seconds, above 0
    float speed = 1.0f;
    bool loop = true;
    uint32_t firstTransition = 0;
    uint32_t transitionCount = 0;
    uint32_t firstChannel = 0;
    uint32_t channelCount = 0;
  };
  struct Bone {
    std::string path;
    bool position = false;  ///< some clip has position keys for it
    bool rotation = false;  ///< some clip has rotation keys for it
  };

  std::vector<Parameter> parameters;
  std::vector<State> states;
  /// The states' transitions, then the any-state ones from firstAny.
  std::vector<Transition> transitions;
  uint32_t firstAny = 0;
  uint32_t anyCount = 0;
  std::vector<Condition> conditions;
  std::vector<Channel> channels;
  std::vector<Bone> bones;
  /// Index of the state entered first; -1 when there are no states.
  int defaultState = -1;

  /// The parameter with hashed id `id`, or -1.
  int FindParameter(int id) const;
  /// The state called `name`, or -1.
  int FindState(std::string_view name) const;

  /// Compiles `controller`, reporting every problem to `ctx` at its JSON path but those
  /// of its `refused` fields, reported as they were read.
  static AnimatorGraph Build(const AnimatorController& controller, DecodeContext& ctx,
                             const RefusedFields& refused = {});
};

}  // namespace tarn
