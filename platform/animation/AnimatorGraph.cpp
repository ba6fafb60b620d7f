/*
 * Compiles a controller's named, nested fields into flat arrays linked by index. Builder first
 * records parameters and state names, then walks each state's clip and transitions, and last the
 * any-state transitions; the later steps look names up in what the first two recorded. States,
 * transitions and conditions refer to their parts as a first index and a count, so each owner's
 * entries must be appended in one unbroken run. Problems go to the context under the path segments
 * open at that moment, and building carries on after them.
 */
#include "platform/animation/AnimatorGraph.h"

#include <cmath>
#include <unordered_map>

#include "platform/animation/AnimatorController.h"
#include "platform/core/Codec.h"
#include "platform/core/DecodeContext.h"
#include "platform/core/FloatText.h"

namespace tarn {

namespace {

bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
  switch (mode) {
    case AnimatorConditionMode::If:
    case AnimatorConditionMode::IfNot:
      return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    case AnimatorConditionMode::Greater:
    case AnimatorConditionMode::Less:
      return type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
    case AnimatorConditionMode::Equals:
    case AnimatorConditionMode::NotEqual:
      return type == AnimatorParameterType::Int;
  }
  return false;
}

const char* ModesFor(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float:
      return "Greater or Less";
    case AnimatorParameterType::Int:
      return "Greater, Less, Equals or NotEqual";
    default:
      return "If or IfNot";
  }
}

// Holds references to its inputs and the graph under construction. Run moves the graph out, so a
// builder serves for one run.
class Builder {
 public:
  Builder(const AnimatorController& c, DecodeContext& ctx, const RefusedFields& refused)
      : c_(c), ctx_(ctx), refused_(refused) {}

  AnimatorGraph Run() {
    Parameters();
    // Every state must be listed before any transition is compiled, since a transition may lead to
    // a state further down the list.
    StateNames();
    {
      PathSegment list(ctx_, "states");
      for (size_t i = 0; i < c_.states.size(); ++i) {
        PathSegment at(ctx_, i);
        // The reference into g_.states stays valid during the call because StateNames has already
        // added all states; g_.states[i] matches c_.states[i] since even a state with a bad name
        // gets an entry.
        State(c_.states[i], g_.states[i]);
      }
    }
    // If state 0 keeps two transitions and state 1 keeps one, their ranges start at 0 and 2, and
    // firstAny is 3. Transitions left out take no slot.
    g_.firstAny = static_cast<uint32_t>(g_.transitions.size());
    {
      PathSegment list(ctx_, "anyState");
      for (size_t i = 0; i < c_.anyState.size(); ++i) {
        PathSegment at(ctx_, i);
        Transition(c_.anyState[i]);
      }
    }
    g_.anyCount = static_cast<uint32_t>(g_.transitions.size()) - g_.firstAny;
    return std::move(g_);
  }

 private:
  void Parameters() {
    PathSegment list(ctx_, "parameters");
    // Maps each id to the name that took it first, which tells a repeated name from two names
    // whose hashes collide.
    std::unordered_map<int, std::string> ids;
    for (size_t i = 0; i < c_.parameters.size(); ++i) {
      const AnimatorParameter& p = c_.parameters[i];
      PathSegment at(ctx_, i);
      if (p.refused.Has("name")) continue;
      if (p.name.empty()) {
        PathSegment name(ctx_, "name");
        ctx_.Problem("a parameter needs a name");
        continue;
      }
      const int id = HashAnimatorName(p.name);
      if (auto [it, added] = ids.emplace(id, p.name); !added) {
        PathSegment name(ctx_, "name");
        ctx_.Problem(it->second == p.name ? "parameter \"" + p.name + "\" is declared twice"
                                          : "parameters \"" + it->second + "\" and \"" + p.name +
                                                "\" have the same id: rename one");
        // The first holder of an id stays and later ones are dropped, so ids in the graph are
        // unique. Indices into g_.parameters can therefore be lower than the authored ones.
        continue;
      }
      AnimatorGraph::Parameter& out = g_.parameters.emplace_back();
      out.name = p.name;
      out.id = id;
      out.type = p.type;
      // Of a refused type neither the default nor a condition's mode can be judged.
      typeRefused_.push_back(p.refused.Has("type"));
      if (!typeRefused_.back()) Default(p, out);
    }
  }

  void Default(const AnimatorParameter& p, AnimatorGraph::Parameter& out) {
    const Json& d = p.defaultValue.value;
    // Not given: the 0 or false already in the entry stands.
    if (d.is_null()) return;
    PathSegment at(ctx_, "default");
    const bool boolType =
        p.type == AnimatorParameterType::Bool || p.type == AnimatorParameterType::Trigger;
    // Catches a mismatch both ways: true for a float, or 1 for a trigger.
    if (boolType != d.is_boolean()) {
      ctx_.Problem(std::string("the default of a ") + ParameterTypeName(p.type) + " parameter is " +
                   (boolType ? "true or false" : "a number"));
      return;
    }
    // A number is read as a field of the parameter's type is, with the same messages.
    if (boolType)
      out.boolDefault = d.get<bool>();
    else if (p.type == AnimatorParameterType::Float)
      Codec<float>::Decode(d, out.floatDefault, ctx_);
    else
      Codec<int>::Decode(d, out.intDefault, ctx_);
  }

  void StateNames() {
    if (c_.states.empty() && !refused_.Has("states")) {
      PathSegment at(ctx_, "states");
      ctx_.Problem("a controller needs at least one state");
    }
    for (size_t i = 0; i < c_.states.size(); ++i) {
      const AnimatorState& s = c_.states[i];
      // Added before the name is checked, so the entry exists for FindState below and indices stay
      // aligned with the authored list.
      AnimatorGraph::State& out = g_.states.emplace_back();
      out.name = s.name;
      PathSegment list(ctx_, "states");
      PathSegment at(ctx_, i);
      PathSegment name(ctx_, "name");
      if (s.refused.Has("name")) continue;
      // FindState returns the first match. With "Run" at 0 and 2, the lookup at 2 yields 0, so the
      // later one is reported while transitions to "Run" lead to 0.
      if (s.name.empty())
        ctx_.Problem("a state needs a name");
      else if (g_.FindState(s.name) != static_cast<int>(i))
        ctx_.Problem("state \"" + s.name + "\" is declared twice");
    }
    if (c_.defaultState.empty()) {
      g_.defaultState = g_.states.empty() ? -1 : 0;
    } else if ((g_.defaultState = g_.FindState(c_.defaultState)) < 0) {
      // Entering some state keeps the animator posing despite the problem.
      g_.defaultState = g_.states.empty() ? -1 : 0;
      PathSegment at(ctx_, "defaultState");
      ctx_.Problem("no state \"" + c_.defaultState + "\"");
    }
  }

  void State(const AnimatorState& s, AnimatorGraph::State& out) {
    out.clip = s.clip;
    out.speed = s.speed;
    out.loop = s.Loops();
    // Written as a negation so that NaN, which fails every comparison, is refused along with
    // negative speeds.
    if (!(s.speed >= 0.0f)) {
      PathSegment at(ctx_, "speed");
      ctx_.Problem("a state's speed is 0 or more, got " + FloatText(s.speed));
      out.speed = 0.0f;
    }
    if (const AnimationClip* clip = s.clip.Get()) {
      // A missing clip or one of length 0 leaves the default of 1 second, which keeps the length
      // above 0.
      if (clip->Length() > 0.0f) out.length = clip->Length();
      out.firstChannel = static_cast<uint32_t>(g_.channels.size());
      for (size_t i = 0; i < clip->curves.size(); ++i) {
        const BoneCurve& curve = clip->curves[i];
        // Bone may grow g_.bones, so an index is kept rather than a reference. Clips that animate
        // the same path share one bone, and its flags gather what any of them has keys for.
        const uint32_t bone = Bone(curve.path);
        g_.bones[bone].position |= !curve.position.empty();
        g_.bones[bone].rotation |= !curve.rotation.empty();
        g_.channels.push_back({static_cast<uint32_t>(i), bone});
      }
      out.channelCount = static_cast<uint32_t>(g_.channels.size()) - out.firstChannel;
    }
    // The state's own transitions lie together: one range per state.
    out.firstTransition = static_cast<uint32_t>(g_.transitions.size());
    PathSegment list(ctx_, "transitions");
    for (size_t i = 0; i < s.transitions.size(); ++i) {
      PathSegment at(ctx_, i);
      Transition(s.transitions[i]);
    }
    out.transitionCount = static_cast<uint32_t>(g_.transitions.size()) - out.firstTransition;
  }

  // Finds the bone with this path or appends it, so indices already handed out never change.
  uint32_t Bone(const std::string& path) {
    for (size_t i = 0; i < g_.bones.size(); ++i)
      if (g_.bones[i].path == path) return static_cast<uint32_t>(i);
    g_.bones.push_back({path, false, false});
    return static_cast<uint32_t>(g_.bones.size() - 1);
  }

  // Appends the transition and its conditions, or neither. A bad target or condition drops it; a
  // negative time is reported but only raised to 0.
  void Transition(const AnimatorTransition& t) {
    bool usable = true;
    AnimatorGraph::Transition out;
    {
      PathSegment at(ctx_, "to");
      const int target = g_.FindState(t.to);
      if (target < 0 && t.refused.Has("to")) {
        usable = false;
      } else if (target < 0) {
        ctx_.Problem(t.to.empty() ? "a transition needs the name of the state it leads \"to\""
                                  : "no state \"" + t.to + "\"");
        usable = false;
      }
      // A target of -1 wraps to a huge index here, but usable is then false and the entry is never
      // stored.
      out.target = static_cast<uint32_t>(target);
    }
    if (t.exitTime < 0.0f) {
      PathSegment at(ctx_, "exitTime");
      ctx_.Problem("an exit time is 0 or more, got " + FloatText(t.exitTime));
    }
    if (t.duration < 0.0f) {
      PathSegment at(ctx_, "duration");
      ctx_.Problem("a cross-fade lasts 0 or more seconds, got " + FloatText(t.duration));
    }
    if (!t.hasExitTime && t.conditions.empty() && !t.refused.Has("hasExitTime") &&
        !t.refused.Has("conditions"))
      ctx_.Problem("a transition without an exit time needs at least one condition");
    out.hasExitTime = t.hasExitTime;
    out.exitTime = std::max(t.exitTime, 0.0f);
    out.duration = std::max(t.duration, 0.0f);
    out.canTransitionToSelf = t.canTransitionToSelf;
    out.firstCondition = static_cast<uint32_t>(g_.conditions.size());
    PathSegment list(ctx_, "conditions");
    for (size_t i = 0; i < t.conditions.size(); ++i) {
      PathSegment at(ctx_, i);
      // Uses &= rather than a short-circuiting &&, so the conditions after a failed one are still
      // checked and reported.
      usable &= Condition(t.conditions[i]);
    }
    out.conditionCount = static_cast<uint32_t>(g_.conditions.size()) - out.firstCondition;
    // Dropping the transition also takes back the conditions it added. With 4 stored before it and
    // one of its two accepted, the list goes from 5 back to 4, and the next range starts there.
    if (usable)
      g_.transitions.push_back(out);
    else
      g_.conditions.resize(out.firstCondition);
  }

  // Whether the condition can be tested. A refused field makes it unusable, and checks
  // that would read it are left out: its problem was reported as it was read.
  bool Condition(const AnimatorCondition& c) {
    if (c.refused.Has("parameter")) return false;
    const int p = g_.FindParameter(HashAnimatorName(c.parameter));
    // Comparing the name as well keeps an undeclared name whose hash equals a declared one from
    // testing the wrong parameter.
    if (p < 0 || g_.parameters[static_cast<size_t>(p)].name != c.parameter) {
      PathSegment at(ctx_, "parameter");
      ctx_.Problem(c.parameter.empty() ? "a condition needs a parameter"
                                       : "no parameter \"" + c.parameter + "\"");
      return false;
    }
    if (c.refused.Has("mode")) return false;
    const AnimatorParameterType type = g_.parameters[static_cast<size_t>(p)].type;
    // When the parameter's type was refused, the stored type is not what was authored, so the mode
    // is accepted unjudged instead of raising a second, misleading problem.
    if (!typeRefused_[static_cast<size_t>(p)] && !ModeFits(c.mode, type)) {
      PathSegment at(ctx_, "mode");
      ctx_.Problem("\"" + std::string(*EnumName(c.mode)) + "\" does not test a " +
                   ParameterTypeName(type) + " parameter (use " + ModesFor(type) + ")");
      return false;
    }
    if (c.refused.Has("threshold")) return false;
    // Only equality needs a whole number: 2.5 is refused with Equals, yet Greater than 2.5 is a
    // sound test of an int.
    if ((c.mode == AnimatorConditionMode::Equals || c.mode == AnimatorConditionMode::NotEqual) &&
        c.threshold != std::floor(c.threshold)) {
      PathSegment at(ctx_, "threshold");
      ctx_.Problem("an int is compared with a whole number, got " + FloatText(c.threshold));
      return false;
    }
    g_.conditions.push_back({static_cast<uint32_t>(p), c.mode, c.threshold});
    return true;
  }

  const AnimatorController& c_;
  DecodeContext& ctx_;
  const RefusedFields& refused_;
  AnimatorGraph g_;
  std::vector<bool> typeRefused_;  // per parameter of g_
};

}  // namespace

// A linear search by id alone; a caller holding a name must compare it too if a hash collision
// matters.
int AnimatorGraph::FindParameter(int id) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].id == id) return static_cast<int>(i);
  return -1;
}

int AnimatorGraph::FindState(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

AnimatorGraph AnimatorGraph::Build(const AnimatorController& controller, DecodeContext& ctx,
                                   const RefusedFields& refused) {
  return Builder(controller, ctx, refused).Run();
}

}  // namespace tarn
