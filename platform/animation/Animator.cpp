/*
 * Plays a graph of animation states on the transforms under an object. Binding happens on demand
 * in three separate parts: the graph with its parameters, the bones at the first posing, and the
 * avatar's bones at the first request for one. Parameter writes only change stored values; Advance
 * then moves the time, lets Choose pick a transition, has Begin consume triggers and set up a
 * fade, and ends with Sample, the blend and WritePose. The graph is shared and read-only, and
 * states, transitions, parameters and bones are indices into it, so rebinding has to reset
 * whatever holds such an index.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/animation/Avatar.h"
#include "platform/animation/BonePath.h"
#include "platform/core/Article.h"
#include "platform/core/Engine.h"
#include "platform/core/FloatText.h"
#include "platform/core/KindBuilder.h"
#include "platform/core/QuotedText.h"
#include "platform/scene/Transform.h"

namespace tarn {

TARN_DEFINE_KIND(Animator) {
  // Setting and resetting a trigger share one check, as both need a parameter of trigger type;
  // SetSpeed names nothing in the controller and has none.
  kind.Menu("Animation/Animator")
      .Field("controller", &Animator::controller_)
      .Field("avatar", &Animator::avatar_)
      .Field("speed", &Animator::speed_)
      .Op<&Animator::SetTriggerOp>("SetTrigger")
      .ChecksArg<&Animator::TriggerArgProblem>()
      .Op<&Animator::ResetTriggerOp>("ResetTrigger")
      .ChecksArg<&Animator::TriggerArgProblem>()
      .Op<&Animator::SetBoolOp>("SetBool")
      .ChecksArg<&Animator::BoolArgProblem>()
      .Op<&Animator::SetFloatOp>("SetFloat")
      .ChecksArg<&Animator::FloatArgProblem>()
      .Op<&Animator::SetIntegerOp>("SetInteger")
      .ChecksArg<&Animator::IntegerArgProblem>()
      .Op<&Animator::PlayOp>("Play")
      .ChecksArg<&Animator::StateArgProblem>()
      .Op<&Animator::SetSpeed>("SetSpeed");
}

namespace {

// Where in its clip a state is after `normalized` plays, in seconds.
float ClipTime(const AnimatorGraph::State& s, double normalized) {
  // With a length of 2 s, 1.25 plays are 2.5 s: a looping state is then at 0.5 s, one that does
  // not loop stays at 2 s. A looping state at exactly 1 play is back at 0.
  const double t = std::max(normalized, 0.0) * s.length;
  if (!s.loop) return static_cast<float>(std::min(t, static_cast<double>(s.length)));
  return static_cast<float>(std::fmod(t, static_cast<double>(s.length)));
}

// The frame deltas, speeds and clip lengths are floats: the exact decimal an author
// means, added up over the frames, comes out a few float steps off. An exit time that
// far ahead of a frame's time is due in that frame.
constexpr double kRounding = 1e-6;

// " of data/NAME.json" after a name, where the controller is worth naming.
std::string OfText(std::string_view of) {
  return of.empty() ? std::string() : " of " + std::string(of);
}

}  // namespace

int Animator::StringToHash(std::string_view name) {
  return HashAnimatorName(name);
}

// ------------------------------------------------------------------ controller

void Animator::SetController(AnimatorController* controller) {
  controller_ = controller;
  graphBound_ = false;
  // Binds now rather than at the next use, so the default state is entered and traced within this
  // call. Passing the same controller again restarts it too.
  BindGraph();
}

void Animator::SetAvatar(Avatar* avatar) {
  avatar_ = avatar;
  // The old entries stay in humanBones_ until BindAvatar refills it; GetBoneTransform tests this
  // flag first and so does not hand them out.
  avatarBound_ = false;
}

void Animator::SetSpeed(float speed) {
  // std::max would let NaN through, as its comparison is false, and the state's time would be NaN
  // from the next posing on.
  if (std::isnan(speed)) return;
  speed_ = std::max(speed, 0.0f);
}

void Animator::Awake() {
  EnsureGraph();
}

void Animator::OnEnable() {
  // Only the registration changes on enabling and disabling; state, time, fade and parameters are
  // kept, so play resumes where it stopped.
  AnimatorSystem::Of(GetEngine()).Add(*this);
}

void Animator::OnDisable() {
  AnimatorSystem::Of(GetEngine()).Remove(*this);
}

void Animator::EnsureGraph() const {
  // Binding is lazy so that a read from another component's Awake finds the parameters.
  if (!graphBound_) const_cast<Animator*>(this)->BindGraph();
}

void Animator::BindGraph() {
  // Set also when there is no controller or graph, so that later reads do not bind again on each
  // call; SetController is what clears it.
  graphBound_ = true;
  bonesBound_ = false;
  fading_ = false;
  current_ = -1;
  values_.clear();
  // Ids belong to names, not to a controller, so a name the new controller lacks as well must be
  // logged afresh.
  reported_.clear();
  AnimatorController* controller = controller_.Get();
  graph_ = controller != nullptr ? controller->SharedGraph() : nullptr;
  if (graph_ == nullptr) return;
  // A loaded controller reported its problems as content problems; one built in code
  // has only the log.
  for (const std::string& problem : controller->GraphProblems())
    GetEngine().GetLog().Error(controller->DebugName() + ": " + problem, GetGameObject().Path(),
                               "Animator");
  values_.resize(graph_->parameters.size());
  for (size_t i = 0; i < values_.size(); ++i) {
    const AnimatorGraph::Parameter& p = graph_->parameters[i];
    // A value carries all three defaults; the parameter's type decides which of them is read and
    // written.
    values_[i] = {p.floatDefault, p.intDefault, p.boolDefault};
  }
  Enter(graph_->defaultState);
}

// Must run before the first WritePose: the rest pose is read from the transforms, and after a
// write they would hold the animated pose. After a change of controller the bones' placement at
// the next posing becomes the rest pose.
void Animator::BindBones() {
  bonesBound_ = true;
  const size_t n = graph_->bones.size();
  bones_.assign(n, Handle<Transform>());
  rest_.position.resize(n);
  rest_.rotation.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const std::string& path = graph_->bones[i].path;
    Transform* bone = FindBone(GetTransform(), path);
    if (bone == nullptr) {
      GetEngine().GetLog().Error("no bone \"" + path + "\" under this object for the clips of " +
                                     controller_.Get()->DebugName() + "; it is not animated",
                                 GetGameObject().Path(), "Animator");
      // The entry stays as a null handle instead of being left out, because bones_, the poses and
      // graph_->bones share one index.
      continue;
    }
    bones_[i] = bone;
    rest_.position[i] = bone->LocalPosition();
    rest_.rotation[i] = bone->LocalRotation();
  }
  // Gives the working poses their size as well; Sample copies into them without resizing.
  out_ = rest_;
  from_ = rest_;
  frozen_ = rest_;
}

void Animator::BindAvatar() {
  avatarBound_ = true;
  // Unmapped and missing bones are skipped below, so without this they would keep the transforms
  // of the previous avatar.
  humanBones_.fill(Handle<Transform>());
  const Avatar* avatar = avatar_.Get();
  if (avatar == nullptr) return;
  for (size_t i = 0; i < kHumanBoneCount; ++i) {
    const auto bone = static_cast<HumanBodyBones>(i);
    const std::string& path = avatar->Path(bone);
    if (path.empty()) continue;
    if (Transform* t = FindBone(GetTransform(), path)) {
      humanBones_[i] = t;
    } else {
      GetEngine().GetLog().Error(avatar->DebugName() + " maps " + std::string(*EnumName(bone)) +
                                     " to \"" + path + "\", which is not under this object",
                                 GetGameObject().Path(), "Animator");
    }
  }
}

Transform* Animator::GetBoneTransform(HumanBodyBones bone) {
  // As size_t a negative value becomes a huge one, so the single comparison refuses values on both
  // sides of the range.
  const auto index = static_cast<size_t>(bone);
  if (index >= kHumanBoneCount) return nullptr;
  if (!avatarBound_) BindAvatar();
  return humanBones_[index].Get();
}

// ------------------------------------------------------------------ parameters

void Animator::ReportOnce(int id, const std::string& message) const {
  // The key is a plain number, so callers with a second kind of message about the same name pass a
  // changed id; otherwise the first message would hide the other. The list is mutable because
  // const reads log as well.
  if (std::find(reported_.begin(), reported_.end(), id) != reported_.end()) return;
  reported_.push_back(id);
  GetEngine().GetLog().Error(message, GetGameObject().Path(), "Animator");
}

int Animator::Find(int id, const std::string_view* name, AnimatorParameterType type,
                   bool orTrigger) const {
  EnsureGraph();
  int index = -1;
  // One key serves both a missing parameter and a wrong type: after GetFloat has logged a bool
  // parameter, GetInteger on the same name fails silently.
  const std::string problem = ParameterProblem(graph_.get(), id, name, type, orTrigger, index);
  if (!problem.empty()) ReportOnce(id, problem);
  return index;
}

// Static and given its graph, so that run-time calls and the check of constant arguments follow
// the same rule. Whenever a message is returned, index is -1.
std::string Animator::ParameterProblem(const AnimatorGraph* graph, int id,
                                       const std::string_view* name, AnimatorParameterType type,
                                       bool orTrigger, int& index, std::string_view of) {
  const auto quoted = [&] {
    return (name == nullptr ? "with id " + std::to_string(id) : Quoted(*name)) + OfText(of);
  };
  index = graph != nullptr ? graph->FindParameter(id) : -1;
  // A name is compared too: another name of the same id is not the parameter.
  if (index < 0 ||
      (name != nullptr && graph->parameters[static_cast<size_t>(index)].name != *name)) {
    index = -1;
    return "parameter " + quoted() + " does not exist" +
           (graph == nullptr ? " (the animator has no controller)" : "");
  }
  const AnimatorParameterType actual = graph->parameters[static_cast<size_t>(index)].type;
  // Only reads as a bool pass orTrigger. SetBool on a trigger is therefore a problem, while
  // GetBool on it works.
  if (actual != type && !(orTrigger && actual == AnimatorParameterType::Trigger)) {
    index = -1;
    return "parameter " + quoted() + " is " + WithArticle(ParameterTypeName(actual)) + ", not " +
           WithArticle(ParameterTypeName(type));
  }
  return {};
}

std::string Animator::StateProblem(const AnimatorGraph* graph, std::string_view name, int& index,
                                   std::string_view of) {
  index = graph != nullptr ? graph->FindState(name) : -1;
  if (index >= 0) return {};
  return "state " + Quoted(name) + OfText(of) + " does not exist" +
         (graph == nullptr ? " (the animator has no controller)" : "");
}

// Without a controller at load there is nothing to check against: code may give one later.
std::string Animator::NamedParameterProblem(std::string_view name,
                                            AnimatorParameterType type) const {
  // Asks the controller for its graph instead of using graph_, so a check does not bind the
  // animator and enter or trace a state.
  AnimatorController* controller = controller_.Get();
  if (controller == nullptr) return {};
  int index = -1;
  return ParameterProblem(&controller->Graph(), StringToHash(name), &name, type, false, index,
                          controller->DebugName());
}

std::string Animator::StateArgProblem(const std::string& name) const {
  AnimatorController* controller = controller_.Get();
  if (controller == nullptr) return {};
  int index = -1;
  return StateProblem(&controller->Graph(), name, index, controller->DebugName());
}

void Animator::TraceWrite(size_t parameter) const {
  Trace& trace = GetEngine().GetTrace();
  // Leaves before the object's path and the record are built, so a write costs little while
  // tracing is off. Callers store the value first, as the record is read back from values_.
  if (!trace.Enabled()) return;
  const AnimatorGraph::Parameter& p = graph_->parameters[parameter];
  const Value& v = values_[parameter];
  Trace::OrderedJson fields;
  fields["object"] = GetGameObject().Path();
  fields["parameter"] = p.name;
  switch (p.type) {
    case AnimatorParameterType::Float:
      fields["value"] = FloatJson(v.number);
      break;
    case AnimatorParameterType::Int:
      fields["value"] = v.integer;
      break;
    default:
      fields["value"] = v.flag;
  }
  trace.Record("animator", fields);
}

void Animator::WriteFloat(int id, const std::string_view* name, float value) {
  const int i = Find(id, name, AnimatorParameterType::Float);
  if (i < 0) return;
  const auto at = static_cast<size_t>(i);
  // NaN in particular would make both Greater and Less fail in ConditionsHold, whatever the
  // threshold.
  if (!std::isfinite(value)) {
    // Logged under another key than the name's, so that a missing name still logs.
    ReportOnce(~id, "parameter \"" + graph_->parameters[at].name +
                        "\" was given a value that is not finite; it keeps its value");
    return;
  }
  values_[at].number = value;
  TraceWrite(at);
}

void Animator::WriteInteger(int id, const std::string_view* name, int value) {
  const int i = Find(id, name, AnimatorParameterType::Int);
  if (i < 0) return;
  values_[static_cast<size_t>(i)].integer = value;
  TraceWrite(static_cast<size_t>(i));
}

void Animator::WriteFlag(int id, const std::string_view* name, AnimatorParameterType type,
                         bool value) {
  // Bools and triggers share the flag field, so it is the type passed here that keeps SetBool off
  // triggers and SetTrigger off bools.
  const int i = Find(id, name, type);
  if (i < 0) return;
  values_[static_cast<size_t>(i)].flag = value;
  TraceWrite(static_cast<size_t>(i));
}

const Animator::Value* Animator::Read(int id, const std::string_view* name,
                                      AnimatorParameterType type) const {
  // A trigger reads like a bool.
  const int i = Find(id, name, type, type == AnimatorParameterType::Bool);
  // Points into values_, which BindGraph clears and refills, so the result must be used at once
  // and not kept.
  return i < 0 ? nullptr : &values_[static_cast<size_t>(i)];
}

void Animator::SetFloat(std::string_view name, float value) {
  WriteFloat(StringToHash(name), &name, value);
}
// With an id alone there is no name to compare, so whichever parameter has this number is written.
void Animator::SetFloat(int id, float value) {
  WriteFloat(id, nullptr, value);
}
float Animator::GetFloat(std::string_view name) const {
  const Value* v = Read(StringToHash(name), &name, AnimatorParameterType::Float);
  return v != nullptr ? v->number : 0.0f;
}
float Animator::GetFloat(int id) const {
  const Value* v = Read(id, nullptr, AnimatorParameterType::Float);
  return v != nullptr ? v->number : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
  WriteInteger(StringToHash(name), &name, value);
}
void Animator::SetInteger(int id, int value) {
  WriteInteger(id, nullptr, value);
}
int Animator::GetInteger(std::string_view name) const {
  const Value* v = Read(StringToHash(name), &name, AnimatorParameterType::Int);
  return v != nullptr ? v->integer : 0;
}
int Animator::GetInteger(int id) const {
  const Value* v = Read(id, nullptr, AnimatorParameterType::Int);
  return v != nullptr ? v->integer : 0;
}
void Animator::SetBool(std::string_view name, bool value) {
  WriteFlag(StringToHash(name), &name, AnimatorParameterType::Bool, value);
}
void Animator::SetBool(int id, bool value) {
  WriteFlag(id, nullptr, AnimatorParameterType::Bool, value);
}
bool Animator::GetBool(std::string_view name) const {
  // Reading a trigger does not consume it; Begin does that when a transition is taken.
  const Value* v = Read(StringToHash(name), &name, AnimatorParameterType::Bool);
  return v != nullptr && v->flag;
}
bool Animator::GetBool(int id) const {
  const Value* v = Read(id, nullptr, AnimatorParameterType::Bool);
  return v != nullptr && v->flag;
}
void Animator::SetTrigger(std::string_view name) {
  WriteFlag(StringToHash(name), &name, AnimatorParameterType::Trigger, true);
}
void Animator::SetTrigger(int id) {
  WriteFlag(id, nullptr, AnimatorParameterType::Trigger, true);
}
void Animator::ResetTrigger(std::string_view name) {
  WriteFlag(StringToHash(name), &name, AnimatorParameterType::Trigger, false);
}
void Animator::ResetTrigger(int id) {
  WriteFlag(id, nullptr, AnimatorParameterType::Trigger, false);
}

// ----------------------------------------------------------------------- state

void Animator::Enter(int state) {
  current_ = state;
  time_ = 0.0;
  // Minus infinity rather than 0 leaves an exit time of 0 still ahead: in a looping state, a
  // previous reach of 0 would count it as passed and wait for 1. fading_ is left alone here, so
  // callers set it before entering.
  reach_ = kNever;
  previousReach_ = kNever;
  if (state < 0) return;
  Trace& trace = GetEngine().GetTrace();
  if (!trace.Enabled()) return;
  Trace::OrderedJson fields;
  fields["object"] = GetGameObject().Path();
  fields["state"] = graph_->states[static_cast<size_t>(state)].name;
  trace.Record("state", fields);
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const {
  EnsureGraph();
  AnimatorStateInfo info;
  if (graph_ == nullptr || current_ < 0) return info;
  const AnimatorGraph::State& s = graph_->states[static_cast<size_t>(current_)];
  info.name = s.name;
  info.nameHash = StringToHash(s.name);
  info.normalizedTime = static_cast<float>(time_);
  info.length = s.length;
  info.loop = s.loop;
  return info;
}

void Animator::Play(std::string_view name) {
  EnsureGraph();
  int state = -1;
  // An unknown name leaves the current state and any running fade as they are.
  if (const std::string problem = StateProblem(graph_.get(), name, state); !problem.empty()) {
    // Keyed apart from the parameter of the same name.
    ReportOnce(StringToHash(name) ^ 0x5bd1e995, problem + "; nothing is played");
    return;
  }
  // Ends a running fade, so the pose jumps to the new state at the next Advance; no bone is
  // written here. Playing the current state restarts it, and set triggers stay set.
  fading_ = false;
  Enter(state);
}

bool Animator::ConditionsHold(uint32_t transition) const {
  const AnimatorGraph::Transition& t = graph_->transitions[transition];
  // All conditions must hold. Without any the loop does not run and the result is true, which
  // leaves the decision to the exit time.
  for (uint32_t c = t.firstCondition, end = c + t.conditionCount; c != end; ++c) {
    const AnimatorGraph::Condition& cond = graph_->conditions[c];
    const Value& v = values_[cond.parameter];
    const bool isInt = graph_->parameters[cond.parameter].type == AnimatorParameterType::Int;
    const float number = isInt ? static_cast<float>(v.integer) : v.number;
    bool holds = false;
    switch (cond.mode) {
      case AnimatorConditionMode::If:
        holds = v.flag;
        break;
      case AnimatorConditionMode::IfNot:
        holds = !v.flag;
        break;
      case AnimatorConditionMode::Greater:
        holds = number > cond.threshold;
        break;
      case AnimatorConditionMode::Less:
        holds = number < cond.threshold;
        break;
      case AnimatorConditionMode::Equals:
        // Equality is tested on the integer, with the threshold's fraction cut off, so 2.0 matches
        // exactly 2.
        holds = v.integer == static_cast<int>(cond.threshold);
        break;
      case AnimatorConditionMode::NotEqual:
        holds = v.integer != static_cast<int>(cond.threshold);
        break;
    }
    if (!holds) return false;
  }
  return true;
}

bool Animator::ExitReached(uint32_t transition) const {
  const AnimatorGraph::Transition& t = graph_->transitions[transition];
  if (!t.hasExitTime) return true;
  const double exit = t.exitTime;
  // Once passed, the exit time of a state that does not loop stays reached, so the transition can
  // follow at any later posing when its conditions come true.
  if (!graph_->states[static_cast<size_t>(current_)].loop) return reach_ >= exit;
  // A looping state passes its exit time once per play (exit, exit + 1, ...): the
  // transition waits for the next pass when its conditions failed at this one.
  const double next = previousReach_ < exit ? exit : exit + std::floor(previousReach_ - exit) + 1.0;
  return next <= reach_;
}

int Animator::Choose() const {
  const AnimatorGraph& g = *graph_;
  // Transitions from any state come before the current state's own, and within each group the
  // first that fits wins, so their order in the graph is their priority. Exit times are measured
  // on the current state in both groups.
  for (uint32_t t = g.firstAny, end = t + g.anyCount; t != end; ++t) {
    if (static_cast<int>(g.transitions[t].target) == current_ &&
        !g.transitions[t].canTransitionToSelf)
      continue;
    if (ExitReached(t) && ConditionsHold(t)) return static_cast<int>(t);
  }
  const AnimatorGraph::State& s = g.states[static_cast<size_t>(current_)];
  for (uint32_t t = s.firstTransition, end = t + s.transitionCount; t != end; ++t)
    if (ExitReached(t) && ConditionsHold(t)) return static_cast<int>(t);
  return -1;
}

void Animator::Begin(uint32_t transition) {
  const AnimatorGraph::Transition& t = graph_->transitions[transition];
  // Resets only triggers this transition tests as set; one tested with IfNot, or used by other
  // transitions alone, keeps its value. The flag is written directly, so the trace gets no
  // parameter record for it.
  for (uint32_t c = t.firstCondition, end = c + t.conditionCount; c != end; ++c) {
    const AnimatorGraph::Condition& cond = graph_->conditions[c];
    if (graph_->parameters[cond.parameter].type == AnimatorParameterType::Trigger &&
        cond.mode == AnimatorConditionMode::If)
      values_[cond.parameter].flag = false;
  }
  // A fade exists only with a duration above 0, which Advance relies on when it divides by
  // fadeDuration_.
  if (t.duration > 0.0f) {
    if (fading_) {
      // Interrupting a fade: fade on from the pose last written.
      frozen_ = out_;
      frozenSource_ = true;
    } else {
      // Has to be taken before Enter below replaces current_ and sets time_ to 0.
      source_ = current_;
      sourceTime_ = time_;
      frozenSource_ = false;
    }
    fading_ = true;
    // The blend weight is 0 in the posing that starts the fade, so that frame still shows the
    // source pose.
    fadeElapsed_ = 0.0f;
    fadeDuration_ = t.duration;
  } else {
    fading_ = false;
  }
  Enter(static_cast<int>(t.target));
}

void Animator::Sample(int state, double normalizedTime, Pose& into) const {
  // Starting from the rest pose covers bones without a channel, and the position of a bone whose
  // curve has only rotation keys. Without a clip the whole result is the rest pose.
  std::copy(rest_.position.begin(), rest_.position.end(), into.position.begin());
  std::copy(rest_.rotation.begin(), rest_.rotation.end(), into.rotation.begin());
  const AnimatorGraph::State& s = graph_->states[static_cast<size_t>(state)];
  const AnimationClip* clip = s.clip.Get();
  if (clip == nullptr) return;
  const float time = ClipTime(s, normalizedTime);
  const size_t curves = clip->curves.size();
  for (uint32_t c = s.firstChannel, end = c + s.channelCount; c != end; ++c) {
    const AnimatorGraph::Channel& ch = graph_->channels[c];
    // A clip edited in code after the graph was built may have fewer curves.
    if (ch.curve >= curves) continue;
    const BoneCurve& curve = clip->curves[ch.curve];
    if (!curve.position.empty()) into.position[ch.bone] = curve.PositionAt(time);
    if (!curve.rotation.empty()) into.rotation[ch.bone] = curve.RotationAt(time);
  }
}

void Animator::WritePose() const {
  const std::vector<AnimatorGraph::Bone>& bones = graph_->bones;
  for (size_t i = 0; i < bones_.size(); ++i) {
    Transform* bone = bones_[i].Get();
    if (bone == nullptr) continue;
    // Position and rotation have separate flags: where one is unset, that part of the transform is
    // left to whatever else moves it.
    if (bones[i].position) bone->SetLocalPosition(out_.position[i]);
    if (bones[i].rotation) bone->SetLocalRotation(out_.rotation[i]);
  }
}

void Animator::Advance(float seconds) {
  EnsureGraph();
  // graph_ is shared and can still be held when controller_ gives null; the animator then stands
  // still and the bones keep their placement.
  if (graph_ == nullptr || current_ < 0 || controller_.Get() == nullptr) return;
  if (!bonesBound_) BindBones();
  // The authored speed is not clamped where it is read, so here.
  const float dt = std::max(seconds, 0.0f) * std::max(speed_, 0.0f);
  const AnimatorGraph& g = *graph_;
  {
    const AnimatorGraph::State& s = g.states[static_cast<size_t>(current_)];
    // Time counts plays, not seconds: 0.5 s at a state speed of 2 in a clip of 4 s is a step of
    // 0.25. The state's length must not be 0.
    const double step = static_cast<double>(dt) * s.speed / s.length;
    time_ += step;
    // Within rounding of the time, but never half a frame early; passes already seen
    // stay seen when a shorter frame gives less slack.
    previousReach_ = reach_;
    // At time 3 with a step of 0.25 the slack is min(0.000003, 0.125), so an exit due at 3.000002
    // is reached in this frame. With a step of 0 there is no slack.
    reach_ = std::max(reach_, time_ + std::min(time_ * kRounding, step / 2));
  }
  if (fading_) {
    // The fade runs on dt, so the animator's speed stretches it and a speed of 0 holds it, while
    // the states' own speeds do not affect it. The source state plays on at its own speed.
    fadeElapsed_ += dt;
    if (!frozenSource_) {
      const AnimatorGraph::State& from = g.states[static_cast<size_t>(source_)];
      sourceTime_ += static_cast<double>(dt) * from.speed / from.length;
    }
    // Ended before Choose, so a transition taken in this same posing fades from the playing state
    // and not from a frozen pose. It also keeps the weight below 1.
    if (fadeElapsed_ >= fadeDuration_) fading_ = false;
  }
  // One choice per posing: a second trigger stays set for the next one. Choosing before sampling
  // lets a newly entered state be posed at its start in this frame.
  if (const int t = Choose(); t >= 0) Begin(static_cast<uint32_t>(t));
  Sample(current_, time_, out_);
  if (fading_) {
    if (!frozenSource_) Sample(source_, sourceTime_, from_);
    const Pose& from = frozenSource_ ? frozen_ : from_;
    // At 0.1 s of a 0.4 s fade the weight is 0.25: a quarter of the way from the source to the
    // current state. The result replaces out_, where an interrupting fade picks it up.
    const float w = fadeElapsed_ / fadeDuration_;
    for (size_t i = 0; i < out_.position.size(); ++i) {
      out_.position[i] = Vector3::Lerp(from.position[i], out_.position[i], w);
      out_.rotation[i] = Quaternion::Slerp(from.rotation[i], out_.rotation[i], w);
    }
  }
  WritePose();
}

}  // namespace tarn
