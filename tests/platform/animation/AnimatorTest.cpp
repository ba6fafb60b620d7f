#include "platform/animation/Animator.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/core/KindBuilder.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/Transform.h"
#include "tests/platform/animation/AnimatorFixture.h"
#include "tests/platform/camera/ExpectNear.h"

namespace tarn::test {

// Turns a bone a further 10 degrees about y in every late update, the way aiming code
// turns a chest after the animation of the frame.
class LateTurner : public Component {
  TARN_KIND(LateTurner, Component)

 public:
  Handle<Transform> bone;

 protected:
  void LateUpdate() override {
    // Starts from the rotation the bone has now. Unless the animator writes the bone afresh each
    // frame, the turns pile up, which is what the test using this class looks for.
    if (Transform* b = bone.Get())
      b->SetLocalRotation(b->LocalRotation() * Quaternion::AngleAxis(10, Vector3::Up()));
  }
};

TARN_DEFINE_KIND(LateTurner) {
  kind.Field("bone", &LateTurner::bone);
}

namespace {

// Eight of these make one second, the length of the Turn and Lift clips.
constexpr float kStep = 0.125f;  // exact in binary, so that times add up without drift

using AnimatorTest = AnimatorFixture;

TEST_F(AnimatorTest, EachConditionModeGatesItsTransition) {
  struct Case {
    const char* type;
    const char* mode;
    float threshold;
    const char* fails;  // JSON values written before the first frame, then the holding one
    const char* holds;
  };
  const Case cases[] = {
      {"Float", "Greater", 0.5f, "0.5", "0.75"},
      {"Float", "Less", 0.5f, "0.5", "0.25"},
      {"Int", "Greater", 2, "2", "3"},
      {"Int", "Less", 2, "2", "1"},
      {"Int", "Equals", 2, "3", "2"},
      {"Int", "NotEqual", 2, "2", "-2"},
      {"Bool", "If", 0, "false", "true"},
      {"Bool", "IfNot", 0, "true", "false"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.mode);
    const std::string name = "p" + std::to_string(n++);
    // Parameter and file names differ from case to case, so no case can pick up another's
    // controller. std::to_string writes a threshold of 2 as 2.000000, which an int condition
    // accepts because it is still a whole number.
    AnimatorController& controller = Load<AnimatorController>(
        "Gate" + name,
        R"({"type": "AnimatorController", "parameters": [{"name": ")" + name + R"(", "type": ")" +
            c.type + R"("}], "states": [{"name": "A", "transitions": [{"to": "B", "conditions": [
              {"parameter": ")" +
            name + R"(", "mode": ")" + c.mode + R"(", "threshold": )" +
            std::to_string(c.threshold) + R"(}]}]}, {"name": "B"}]})");
    Animator& animator = Animate(controller);
    // The values are kept as JSON text so that one table can hold all three types. The setter has
    // to match the declared type, since a write of another type is logged and ignored.
    const auto write = [&](const char* value) {
      const Json v = Json::parse(value);
      if (std::string(c.type) == "Float") animator.SetFloat(name, v.get<float>());
      if (std::string(c.type) == "Int") animator.SetInteger(name, v.get<int>());
      if (std::string(c.type) == "Bool") animator.SetBool(name, v.get<bool>());
    };
    write(c.fails);
    // Several frames, so that staying in A cannot be put down to a transition that is merely late.
    Step(3, kStep);
    EXPECT_EQ(animator.GetCurrentStateInfo().name, "A");
    write(c.holds);
    Step(1, kStep);
    EXPECT_EQ(animator.GetCurrentStateInfo().name, "B");
    // The next case adds an Animator to the same hero, so this one is removed first and a step is
    // run in between.
    engine.Destroy(animator);
    Step();
  }
  EXPECT_EQ(ErrorText(), "");
}

TEST_F(AnimatorTest, PoseFollowsTheClipAndLoopsOrHolds) {
  AnimatorController& controller = Controller(R"({"type": "AnimatorController",
      "parameters": [{"name": "lift", "type": "Bool"}],
      "states": [{"name": "Turn", "clip": "data/Turn.json", "transitions": [
                    {"to": "Lift", "conditions": [{"parameter": "lift", "mode": "If"}]}]},
                 {"name": "Lift", "clip": "data/Lift.json"}]})");
  Animator& animator = Animate(controller);
  // The first frame already advances the starting state: 0.25 s of a 90 degree turn lasting one
  // second is 22.5 degrees.
  Step(1, 0.25f);
  EXPECT_NEAR(ChestOffFrom(22.5f), 0, 0.01f);  // constant angular speed between keys
  Step(4, 0.25f);
  EXPECT_NEAR(ChestOffFrom(22.5f), 0, 0.01f);  // 1.25 s: the second play
  // The time is not wrapped for a looping clip: 1.25 means one full play and a quarter of the
  // next.
  EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo().normalizedTime, 1.25f);
  EXPECT_TRUE(animator.GetCurrentStateInfo().loop);

  animator.SetBool("lift", true);
  Step(1, 0.25f);  // entered at time 0, posed there
  ExpectNear(arm->LocalPosition(), {0, 0, 0});
  // The chest is animated by another clip of the controller: it returns to its rest pose.
  EXPECT_NEAR(ChestOffFrom(0), 0, 0.01f);
  // Two quarter seconds after entry the arm is halfway up. The x of 0 shows that the clip replaces
  // the rest position of 0.5 and is not added to it.
  Step(2, 0.25f);
  ExpectNear(arm->LocalPosition(), {0, 0.5f, 0});
  Step(6, 0.25f);
  ExpectNear(arm->LocalPosition(), {0, 1, 0});  // a clip that does not loop holds its end
  EXPECT_FALSE(animator.GetCurrentStateInfo().loop);
  EXPECT_EQ(States(), (std::vector<std::string>{"Turn", "Lift"}));
}

TEST_F(AnimatorTest, StateSpeedAnimatorSpeedAndTimeScaleAllScaleTheClip) {
  AnimatorController& controller = Controller(R"({"type": "AnimatorController",
      "states": [{"name": "Turn", "clip": "data/Turn.json", "speed": 0.5}]})");
  Animator& animator = Animate(controller);
  animator.SetSpeed(2);
  engine.Time().SetTimeScale(0.5f);
  Step(4, kStep);  // 0.5 s of frames, 0.25 s of game time, at 0.5 x 2
  // The clip gains 0.5 s x 0.5 (time scale) x 0.5 (state) x 2 (animator) = 0.25 s, a quarter of
  // its length.
  EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo().normalizedTime, 0.25f);
  EXPECT_NEAR(ChestOffFrom(22.5f), 0, 0.01f);
  animator.SetSpeed(std::numeric_limits<float>::quiet_NaN());  // ignored
  EXPECT_EQ(animator.Speed(), 2);
  animator.SetSpeed(-1);  // stops, never runs backwards
  Step(4, kStep);
  EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo().normalizedTime, 0.25f);
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionAndCountsOnce) {
  AnimatorController& controller = Controller(R"({"type": "AnimatorController",
      "parameters": [{"name": "hit", "type": "Trigger"}, {"name": "other", "type": "Trigger"}],
      "states": [{"name": "Idle", "clip": "data/Turn.json"},
                 {"name": "Punch", "clip": "data/Lift.json", "transitions": [
                    {"to": "Idle", "hasExitTime": true, "exitTime": 1}]}],
      "anyState": [{"to": "Punch", "conditions": [{"parameter": "hit", "mode": "If"}]}]})");
  Animator& animator = Animate(controller);
  animator.SetTrigger("hit");
  animator.SetTrigger("hit");  // set twice before a transition: one punch
  animator.SetTrigger("other");
  Step(1, kStep);
  EXPECT_EQ(animator.GetCurrentStateInfo().name, "Punch");
  EXPECT_FALSE(animator.GetBool("hit"));
  EXPECT_TRUE(animator.GetBool("other"));  // no transition tests it: it stays set
  Step(8, kStep);                          // Lift lasts 1 s: its end is reached
  EXPECT_EQ(animator.GetCurrentStateInfo().name, "Idle");
  // A full second more in Idle, to show that the second SetTrigger left no punch behind.
  Step(8, kStep);
  EXPECT_EQ(States(), (std::vector<std::string>{"Idle", "Punch", "Idle"}));

  // Set during the punch (no transition to itself): kept, and taken once it is over.
  animator.SetTrigger("hit");
  Step(1, kStep);
  animator.SetTrigger("hit");
  Step(4, kStep);
  EXPECT_EQ(animator.GetCurrentStateInfo().name, "Punch");
  EXPECT_TRUE(animator.GetBool("hit"));
  Step(4, kStep);  // the end of the first: back to Idle at that posing
  EXPECT_EQ(animator.GetCurrentStateInfo().name, "Idle");
  // The step before was used to leave Punch. The waiting trigger is taken only in this one, so
  // Idle is current for one frame between the punches.
  Step(1, kStep);
  EXPECT_EQ(animator.GetCurrentStateInfo().name, "Punch");
  EXPECT_FALSE(animator.GetBool("hit"));
  // ResetTrigger takes a set trigger back before any transition sees it.
  Step(8, kStep);
  animator.SetTrigger("hit");
  animator.ResetTrigger("hit");
  Step(3, kStep);
  EXPECT_EQ(States(),
            (std::vector<std::string>{"Idle", "Punch", "Idle", "Punch", "Idle", "Punch", "Idle"}));
}

// In a looping state the exit time is a moment that comes round once per play, not a mark that
// stays passed. A condition that turns true after it has to wait for the next play.
TEST_F(AnimatorTest, ExitTimeOfALoopingStateComesOncePerPlay) {
  AnimatorController& controller = Controller(R"({"type": "AnimatorController",
      "parameters": [{"name": "go", "type": "Bool"}],
      "states": [{"name": "A", "clip": "data/Turn.json", "transitions": [
                    {"to": "B", "hasExitTime": true, "exitTime": 0.5,
                     "conditions": [{"parameter": "go", "mode": "If"}]}]},
                 {"name": "B"}]})");
  Animator& animator = Animate(controller);
  Step(5, kStep);  // 0.625: passed 0.5 while "go" was false
  animator.SetBool("go", true);
  // From 0.625 to 1.375 the clip wraps round but does not cross its halfway point, so A stays
  // current although "go" is true throughout.
  Step(6, kStep);  // 1.375
  EXPECT_EQ(animator.GetCurrentStateInfo().name, "A");
  Step(1, kStep);  // 1.5: the exit time of the second play
  EXPECT_EQ(animator.GetCurrentStateInfo().name, "B");
}

// A state without a clip loops once a second; its entry is the pass of exit time 0.
TEST_F(AnimatorTest, ACliplessStateLoopsAndItsEntryPassesExitTimeZero) {
  AnimatorController& controller = Controller(R"({"type": "AnimatorController",
      "parameters": [{"name": "go", "type": "Bool"}],
      "states": [{"name": "A", "transitions": [
                    {"to": "B", "hasExitTime": true, "exitTime": 0,
                     "conditions": [{"parameter": "go", "mode": "If"}]}]},
                 {"name": "B", "transitions": [{"to": "A", "hasExitTime": true, "exitTime": 0}]}]})");
  Animator& animator = Animate(controller);
  EXPECT_TRUE(animator.GetCurrentStateInfo().loop);
  Step(2, kStep);  // the entry's pass went by while "go" was false
  animator.SetBool("go", true);
  Step(5, kStep);  // 0.875
  EXPECT_EQ(animator.GetCurrentStateInfo().name, "A");
  Step(1, kStep);  // 1: the next pass
  EXPECT_EQ(animator.GetCurrentStateInfo().name, "B");
  Step(1, kStep);  // B's entry is a pass: back at once
  EXPECT_EQ(States(), (std::vector<std::string>{"A", "B", "A"}));
}

// Where siblings share a name a bone path takes the first; a path under none, and a state
// that Play names but the controller lacks, are logged once each.
TEST_F(AnimatorTest, BonePathsTakeTheFirstSiblingAndWhatIsMissingIsLoggedOnce) {
  Transform& twin = Make("Hips", hero).GetTransform();
  Make("Tail", &twin);
  content.Write("data/Wag.json", R"({"type": "AnimationClip", "length": 1, "curves": [
      {"path": "Hips/Spine/Chest", "rotation": [{"time": 0, "value": [0, 90, 0]}]},
      {"path": "Hips/Tail", "rotation": [{"time": 0, "value": [0, 90, 0]}]}]})");
  AnimatorController& controller = Controller(R"({"type": "AnimatorController",
      "states": [{"name": "Wag", "clip": "data/Wag.json"}]})");
  Animator& animator = Animate(controller);
  animator.Play("Nope");
  Step(2, kStep);
  animator.Play("Nope");
  EXPECT_NEAR(ChestOffFrom(90), 0, 0.01f);  // under the first Hips
  EXPECT_EQ(animator.GetCurrentStateInfo().name, "Wag");
  EXPECT_EQ(log.Errors(),
            (std::vector<std::string>{"state \"Nope\" does not exist; nothing is played",
                                      "no bone \"Hips/Tail\" under this object for the clips of "
                                      "data/Graph.json; it is not animated"}));
}

TEST_F(AnimatorTest, ExitTimeOfAStateThatDoesNotLoopStaysReached) {
  struct Case {
    float exitTime;
    int frames;  // of kStep until the transition is taken
  };
  // With a clip of one second the frame count is the exit time divided by 0.125, so 0.5 takes 4
  // frames. An exit time of 0 still needs one frame, because transitions are taken while stepping.
  for (const Case c : {Case{1.0f, 8}, Case{0.5f, 4}, Case{0.0f, 1}}) {
    SCOPED_TRACE(c.exitTime);
    AnimatorController& controller =
        Controller(R"({"type": "AnimatorController", "states": [
            {"name": "Lift", "clip": "data/Lift.json", "transitions": [
              {"to": "Done", "hasExitTime": true, "exitTime": )" +
                       std::to_string(c.exitTime) + R"(}]}, {"name": "Done"}]})",
                   "Exit" + std::to_string(c.frames));
    Animator& animator = Animate(controller);
    // For the exit time of 0 this asks for no frames at all, so the check below also shows that
    // the starting state is current before the first update.
    Step(c.frames - 1, kStep);
    EXPECT_EQ(animator.GetCurrentStateInfo().name, "Lift");
    Step(1, kStep);
    EXPECT_EQ(animator.GetCurrentStateInfo().name, "Done");
    engine.Destroy(animator);
    Step();
  }
}

// Frame deltas, speeds and lengths are floats whose sum over the frames lands a hair off
// the decimal the author means; an exit due at a frame's time is taken in that frame,
// not one later, and never one early.
TEST_F(AnimatorTest, AnExitDueAtAFramesTimeIsTakenInThatFrame) {
  struct Case {
    const char* what;
    const char* state;  // the authored state that exits to "Done"
    float animatorSpeed;
    float dt;
    int frames;  // until the transition is taken
    int wait;    // frames before its condition holds
  };
  const Case cases[] = {
      {"two plays of half a second, at 60 frames a second",
       R"({"name": "Lift", "clip": "data/Lift.json", "speed": 2, "transitions": [
           {"to": "Done", "hasExitTime": true, "exitTime": 2}]})",
       1, 1.0f / 60, 60, 0},
      {"a one-second clip at half the animator's speed",
       R"({"name": "Lift", "clip": "data/Lift.json", "transitions": [
           {"to": "Done", "hasExitTime": true, "exitTime": 1}]})",
       0.5f, 1.0f / 60, 120, 0},
      // Three float deltas of 0.1 add up to less than the float 0.3.
      {"three frames of 0.1 to an exit at 0.3",
       R"({"name": "Lift", "clip": "data/Lift.json", "transitions": [
           {"to": "Done", "hasExitTime": true, "exitTime": 0.3}]})",
       1, 0.1f, 3, 0},
      // Passes at 0.1, 1.1 and 2.1 plays: frames 2, 22 and 42; the first two go by.
      {"the third pass of a looping clip, at 60 frames a second",
       R"({"name": "Turn", "clip": "data/Turn.json", "speed": 3, "transitions": [
           {"to": "Done", "hasExitTime": true, "exitTime": 0.1,
            "conditions": [{"parameter": "late", "mode": "If"}]}]})",
       1, 1.0f / 60, 42, 25},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AnimatorController& controller = Controller(
        R"({"type": "AnimatorController", "parameters": [{"name": "late", "type": "Bool"}],
            "states": [)" +
            std::string(c.state) + R"(, {"name": "Done"}]})",
        "Due" + std::to_string(n++));
    Animator& animator = Animate(controller);
    animator.SetSpeed(c.animatorSpeed);
    Step(c.wait, c.dt);
    animator.SetBool("late", true);
    Step(c.frames - 1 - c.wait, c.dt);
    EXPECT_NE(animator.GetCurrentStateInfo().name, "Done");
    Step(1, c.dt);
    EXPECT_EQ(animator.GetCurrentStateInfo().name, "Done");
    engine.Destroy(animator);
    Step();
  }
}

TEST_F(AnimatorTest, CrossFadeBlendsFromTheOldPoseAndAnInterruptionFromTheBlend) {
  // State A has speed 0 and keeps the chest at 0 degrees, while B holds it at 90. Neither clip
  // moves the chest by itself, so any angle in between comes from the blend.
  AnimatorController& controller = Controller(R"({"type": "AnimatorController",
      "parameters": [{"name": "toB", "type": "Trigger"}, {"name": "toA", "type": "Trigger"}],
      "states": [{"name": "A", "clip": "data/Turn.json", "speed": 0, "transitions": [
                    {"to": "B", "duration": 0.5, "conditions": [{"parameter": "toB", "mode": "If"}]}]},
                 {"name": "B", "clip": "data/Hold.json", "transitions": [
                    {"to": "A", "duration": 0.5, "conditions": [{"parameter": "toA", "mode": "If"}]}]}]})");
  Animator& animator = Animate(controller);
  Step(1, kStep);
  animator.SetTrigger("toB");
  Step(1, kStep);
  EXPECT_EQ(animator.GetCurrentStateInfo().name, "B");  // the destination from the start
  EXPECT_TRUE(animator.IsInTransition());
  EXPECT_NEAR(ChestOffFrom(0), 0, 0.01f);
  // 0.25 s into a fade of 0.5 s is the halfway point between 0 and 90 degrees.
  Step(2, kStep);
  EXPECT_NEAR(ChestOffFrom(45), 0, 0.01f);
  // Back to A halfway: the new fade starts from the blended pose, not from B's.
  animator.SetTrigger("toA");
  Step(1, kStep);
  EXPECT_NEAR(ChestOffFrom(45), 0, 0.01f);
  // Halfway again, this time from 45 to 0, which gives 22.5. A fade that started from B's pose
  // would be at 45 here.
  Step(2, kStep);
  EXPECT_NEAR(ChestOffFrom(22.5f), 0, 0.01f);
  Step(2, kStep);
  EXPECT_FALSE(animator.IsInTransition());
  EXPECT_NEAR(ChestOffFrom(0), 0, 0.01f);
}

TEST_F(AnimatorTest, LateUpdateTurnOverridesThePoseWithoutAccumulating) {
  AnimatorController& controller = Controller(R"({"type": "AnimatorController",
      "parameters": [{"name": "lift", "type": "Bool"}],
      "states": [{"name": "Hold", "clip": "data/Hold.json", "transitions": [
                    {"to": "Lift", "conditions": [{"parameter": "lift", "mode": "If"}]}]},
                 {"name": "Lift", "clip": "data/Lift.json"}]})");
  Animator& animator = Animate(controller);
  hero->GetGameObject().AddComponent<LateTurner>().bone = chest;
  // Five frames, so that turns piling up would be plain to see: 90 plus five turns of 10 is 140,
  // not 100.
  Step(5, kStep);
  EXPECT_NEAR(ChestOffFrom(100), 0, 0.01f);  // the clip's 90 plus one turn of 10
  // In a state whose clip leaves the chest alone, the rest pose is written instead.
  animator.SetBool("lift", true);
  // Lift has no curve for the chest. If the bone were simply left alone, the late turn would add
  // 10 degrees in each of these frames.
  Step(5, kStep);
  EXPECT_NEAR(ChestOffFrom(10), 0, 0.01f);
}

TEST_F(AnimatorTest, ParameterWritesAndStateChangesAreTraced) {
  AnimatorController& controller = Controller(R"({"type": "AnimatorController",
      "parameters": [{"name": "Speed", "type": "Float", "default": 0.5},
                     {"name": "count", "type": "Int", "default": 3},
                     {"name": "isDie", "type": "Bool", "default": true},
                     {"name": "hit", "type": "Trigger"}],
      "states": [{"name": "Idle"}, {"name": "Hurt"}],
      "anyState": [{"to": "Hurt", "conditions": [{"parameter": "hit", "mode": "If"}]}]})");
  Animator& animator = Animate(controller);
  EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 0.5f);
  EXPECT_EQ(animator.GetInteger("count"), 3);
  EXPECT_TRUE(animator.GetBool("isDie"));
  animator.SetFloat(Animator::StringToHash("Speed"), 0.3f);
  animator.SetInteger("count", -1);
  animator.SetBool(Animator::StringToHash("isDie"), false);
  animator.SetBool("isDie", false);
  // A record is of the call: writing the value a parameter holds is one too.
  animator.SetTrigger(Animator::StringToHash("hit"));
  animator.SetTrigger("hit");
  animator.ResetTrigger("hit");
  animator.SetTrigger("hit");
  Step(1, kStep);
  std::vector<std::string> writes;
  for (const Json& r : TraceOf("animator")) {
    EXPECT_EQ(r.at("object"), "Hero");
    EXPECT_TRUE(r.contains("frame") && r.contains("time"));
    writes.push_back(r.at("parameter").get<std::string>() + "=" + r.at("value").dump());
  }
  EXPECT_EQ(writes, (std::vector<std::string>{"Speed=0.3", "count=-1", "isDie=false", "isDie=false",
                                              "hit=true", "hit=true", "hit=false", "hit=true"}));
  const std::vector<Json> states = TraceOf("state");
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states[0].at("state"), "Idle");
  EXPECT_EQ(states[1].at("object"), "Hero");
  EXPECT_EQ(states[1].at("state"), "Hurt");
  EXPECT_GT(states[1].at("frame"), states[0].at("frame"));
  EXPECT_EQ(animator.GetCurrentStateInfo().nameHash, Animator::StringToHash("Hurt"));
}

TEST_F(AnimatorTest, AMissingOrMistypedParameterIsLoggedOncePerNameAndIgnored) {
  AnimatorController& controller = Controller(R"({"type": "AnimatorController",
      "parameters": [{"name": "Speed", "type": "Float"}, {"name": "go", "type": "Trigger"}],
      "states": [{"name": "Idle"}]})");
  Animator& animator = Animate(controller);
  // Repeated so that an error logged on every call would show up as extra entries. "Speed" still
  // gets two messages, because a wrong type and a value that is not finite are separate complaints
  // about one name.
  for (int i = 0; i < 3; ++i) {
    animator.SetFloat("Sped", 1);
    animator.SetTrigger("nope");
    animator.SetBool("Speed", true);
    animator.SetBool("go", true);  // a trigger is set with SetTrigger
    animator.SetFloat(Animator::StringToHash("missing"), 1);
    animator.SetFloat("Speed", std::numeric_limits<float>::quiet_NaN());
  }
  // Reading a missing or mistyped parameter as a bool gives false. "nope" and "go" have been
  // reported already, so these reads add no error to the list checked below.
  EXPECT_FALSE(animator.GetBool("nope"));
  EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 0);
  EXPECT_FALSE(animator.GetBool("go"));
  // In the order in which each problem first occurs. A hash cannot be turned back into a name the
  // controller does not know, so that message gives the id.
  const std::vector<std::string> expected = {
      "parameter \"Sped\" does not exist",
      "parameter \"nope\" does not exist",
      "parameter \"Speed\" is a float, not a bool",
      "parameter \"go\" is a trigger, not a bool",
      "parameter with id " + std::to_string(Animator::StringToHash("missing")) + " does not exist",
      "parameter \"Speed\" was given a value that is not finite; it keeps its value",
  };
  EXPECT_EQ(log.Errors(), expected);
  for (const LogEntry& e : log.Entries()) {
    EXPECT_EQ(e.object, "Hero");
    EXPECT_EQ(e.component, "Animator");
  }
  // A refused write must leave no record, or the trace would show values that the animator never
  // took.
  EXPECT_TRUE(TraceOf("animator").empty());
  Step();
  EXPECT_EQ(animator.GetCurrentStateInfo().name, "Idle");
}

}  // namespace
}  // namespace tarn::test
