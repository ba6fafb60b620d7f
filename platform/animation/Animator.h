#pragma once
// Animator: plays an AnimatorController on the bones under its object. Once per frame,
// after the updates and timed routines and before the late updates (the engine's
// animate stage, AnimatorSystem), it advances the current state, takes at most one
// transition and writes the local position and rotation of every bone some clip of the
// controller animates: the full pose, each frame, so a late update that turns a bone
// overrides that frame's pose and nothing accumulates. A bone that the current clip
// leaves alone gets its rest pose (its local placement at the first posing).
//
// Parameters are written by name or by id (StringToHash). A trigger stays set until a
// transition whose conditions test it is taken, which resets it; setting it again before
// that changes nothing (two SetTrigger calls before a transition are one). A name the
// controller lacks, or one of another type, is logged once per name and ignored; reads
// of it give 0 or false (a listener's constant name is checked at load instead, against
// the authored controller). Every write that reaches a parameter, also one that changes
// nothing, is a trace record
//   {"frame", "time", "kind": "animator", "object": PATH, "parameter": NAME, "value": V}
// (triggers set as true, reset as false), and every entry into a state
//   {"frame", "time", "kind": "state", "object": PATH, "state": NAME}.
//
// Sections: controller, parameters, state, bones.

#include <array>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorParameter.h"
#include "platform/animation/AnimatorParameterValue.h"
#include "platform/animation/Avatar.h"
#include "platform/animation/HumanBodyBones.h"
#include "platform/core/Handle.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace tarn {

/// The state an animator plays (or fades into).
struct AnimatorStateInfo {
  /// Empty when the animator plays nothing; valid while its controller's graph lives.
  std::string_view name;
  /// StringToHash(name).
  int nameHash = 0;
  /// Plays of the clip since the state was entered (1.5: halfway through the second).
  float normalizedTime = 0.0f;
  /// Seconds of one play.
  float length = 0.0f;
  bool loop = false;
};

class Animator final : public Component {
  TARN_KIND(Animator, Component)

 public:
  /// The id of a parameter or state name: the same number in every run.
  static int StringToHash(std::string_view name);

  // ------------------------------------------------------------------ controller
  AnimatorController* Controller() const { return controller_.Get(); }
  /// Starts over with `controller`: parameters at their defaults, in its default state
  /// (a "state" record), bones looked up again at the next posing.
  void SetController(AnimatorController* controller);
  Avatar* GetAvatar() const { return avatar_.Get(); }
  /// The humanoid bones are looked up again at the next GetBoneTransform.
  void SetAvatar(Avatar* avatar);
  /// Multiplies the playing speed of every state; 0 or more (a negative value counts as
  /// 0, NaN is ignored).
  float Speed() const { return speed_; }
  void SetSpeed(float speed);

  // ------------------------------------------------------------------ parameters
  void SetFloat(std::string_view name, float value);
  void SetFloat(int id, float value);
  float GetFloat(std::string_view name) const;
  float GetFloat(int id) const;
  void SetInteger(std::string_view name, int value);
  void SetInteger(int id, int value);
  int GetInteger(std::string_view name) const;
  int GetInteger(int id) const;
  void SetBool(std::string_view name, bool value);
  void SetBool(int id, bool value);
  /// Also reads a trigger: true while it is set and not yet consumed.
  bool GetBool(std::string_view name) const;
  bool GetBool(int id) const;
  void SetTrigger(std::string_view name);
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name);
  void ResetTrigger(int id);

  // ----------------------------------------------------------------------- state
  AnimatorStateInfo GetCurrentStateInfo() const;
  /// Whether a cross-fade into the current state is under way.
  bool IsInTransition() const { return fading_; }
  /// Enters the state `name` now, from its start, without a cross-fade.
  void Play(std::string_view name);
  /// Advances by `seconds` of game time and poses the bones (the animate stage calls it
  /// with the frame's scaled delta). An exit time short of the state's normalized time
  /// by float rounding (a millionth of it, at most half this advance) is reached.
  void Advance(float seconds);

  // ----------------------------------------------------------------------- bones
  /// The child object the avatar maps `bone` to, or null (no avatar, bone not mapped,
  /// path not found: logged once). Available from creation, before any posing.
  Transform* GetBoneTransform(HumanBodyBones bone);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Value {
    float number = 0.0f;
    int integer = 0;
    bool flag = false;
  };
  struct Pose {
    std::vector<Vector3> position;
    std::vector<Quaternion> rotation;
  };
  static constexpr double kNever = -std::numeric_limits<double>::infinity();

  // Wiring's entries (operations take one argument).
  void SetTriggerOp(const std::string& name) { SetTrigger(std::string_view(name)); }
  void ResetTriggerOp(const std::string& name) { ResetTrigger(std::string_view(name)); }
  void PlayOp(const std::string& name) { Play(std::string_view(name)); }
  void SetBoolOp(const AnimatorBoolValue& v) { SetBool(std::string_view(v.parameter), v.value); }
  void SetFloatOp(const AnimatorFloatValue& v) { SetFloat(std::string_view(v.parameter), v.value); }
  void SetIntegerOp(const AnimatorIntValue& v) {
    SetInteger(std::string_view(v.parameter), v.value);
  }

  /// Binds the controller's graph if that has not happened since it was set; const
  /// reads call it too, as another component's Awake may read before this one's.
  void EnsureGraph() const;
  void BindGraph();
  void BindBones();
  void BindAvatar();
  /// The index of the parameter `id` of `type` (or a trigger, with `orTrigger`),
  /// compared by name too unless `name` is null (a call by id); -1 after logging once
  /// per id.
  int Find(int id, const std::string_view* name, AnimatorParameterType type,
           bool orTrigger = false) const;
  /// Find's rule: the problem of reaching that parameter in `graph` (null: no
  /// controller), or empty with `index` set; `of` names the controller in the text.
  static std::string ParameterProblem(const AnimatorGraph* graph, int id,
                                      const std::string_view* name, AnimatorParameterType type,
                                      bool orTrigger, int& index, std::string_view of = {});
  /// Play's rule: the problem of a state name in `graph`, or empty with `index` set.
  static std::string StateProblem(const AnimatorGraph* graph, std::string_view name, int& index,
                                  std::string_view of = {});
  // The checks of wiring's constant arguments, against the authored controller (none
  // without one).
  std::string NamedParameterProblem(std::string_view name, AnimatorParameterType type) const;
  std::string TriggerArgProblem(const std::string& name) const {
    return NamedParameterProblem(name, AnimatorParameterType::Trigger);
  }
  std::string BoolArgProblem(const AnimatorBoolValue& v) const {
    return NamedParameterProblem(v.parameter, AnimatorParameterType::Bool);
  }
  std::string FloatArgProblem(const AnimatorFloatValue& v) const {
    return NamedParameterProblem(v.parameter, AnimatorParameterType::Float);
  }
  std::string IntegerArgProblem(const AnimatorIntValue& v) const {
    return NamedParameterProblem(v.parameter, AnimatorParameterType::Int);
  }
  std::string StateArgProblem(const std::string& name) const;
  void WriteFloat(int id, const std::string_view* name, float value);
  void WriteInteger(int id, const std::string_view* name, int value);
  void WriteFlag(int id, const std::string_view* name, AnimatorParameterType type, bool value);
  const Value* Read(int id, const std::string_view* name, AnimatorParameterType type) const;
  void ReportOnce(int id, const std::string& message) const;
  void TraceWrite(size_t parameter) const;
  void Enter(int state);
  /// The transition to take this posing, or -1.
  int Choose() const;
  bool ConditionsHold(uint32_t transition) const;
  bool ExitReached(uint32_t transition) const;
  void Begin(uint32_t transition);
  void Sample(int state, double normalizedTime, Pose& into) const;
  void WritePose() const;

  // Authored.
  Handle<AnimatorController> controller_;
  Handle<Avatar> avatar_;
  float speed_ = 1.0f;

  // Run time.
  std::shared_ptr<const AnimatorGraph> graph_;
  bool graphBound_ = false;
  std::vector<Value> values_;
  mutable std::vector<int> reported_;  // ids already logged as missing or mistyped
  int current_ = -1;
  // Normalized times add up in double, so that a long state does not drift.
  double time_ = 0.0;
  // How far exit times have been passed: time_ and its rounding slack (see Advance);
  // kNever right after entering.
  double reach_ = kNever;
  double previousReach_ = kNever;  // reach_ before this posing
  bool fading_ = false;
  bool frozenSource_ = false;  // fading from a stored pose (an interrupted fade)
  int source_ = -1;
  double sourceTime_ = 0.0;
  float fadeElapsed_ = 0.0f;
  float fadeDuration_ = 0.0f;
  bool bonesBound_ = false;
  std::vector<Handle<Transform>> bones_;
  Pose rest_;
  Pose out_;
  Pose from_;
  Pose frozen_;
  bool avatarBound_ = false;
  std::array<Handle<Transform>, kHumanBoneCount> humanBones_;
};

}  // namespace tarn
