// Authored animation data: what loading reports, the Animator in a loaded scene (bone
// lookup before any posing, parameter operations called by wiring), and the shipped
// character.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/animation/Avatar.h"
#include "platform/content/Content.h"
#include "platform/core/KindBuilder.h"
#include "platform/scene/Transform.h"
#include "tests/platform/animation/AnimatorFixture.h"
#include "tests/support/ProbeComponent.h"

namespace tarn::test {

// Reads the animator's chest and a parameter in its own Awake, as aiming code does.
class BoneReader : public Component {
  // Scene files name this component by its kind, as in "type": "BoneReader". The macro goes
  // together with TARN_DEFINE_KIND below the class, which registers the one field a scene may
  // fill.
  TARN_KIND(BoneReader, Component)

 public:
  // Filled from the scene's "#hero" reference. In the scene used below the target object is listed
  // after the reader, so the reference has to resolve forward as well.
  Handle<Animator> animator;
  // Stays null unless Awake finds the bone, so a test can tell a failed lookup from a successful
  // one. It points into the loaded scene and owns nothing.
  Transform* chestAtAwake = nullptr;
  // Starts false while the test's controller gives isGrounded a default of true, so a true here
  // can only have been read from the animator.
  bool groundedAtAwake = false;

 protected:
  // Records what it sees instead of asserting, and the test compares the values once loading is
  // done. No frame is stepped in between, so a value that only became available with the first
  // pose would show up here as null or false.
  void Awake() override {
    // An unset or unresolved reference leaves both fields at their starting values, which the test
    // then reports as failures instead of crashing here.
    if (Animator* a = animator.Get()) {
      chestAtAwake = a->GetBoneTransform(HumanBodyBones::Chest);
      groundedAtAwake = a->GetBool("isGrounded");
    }
  }
};

// The string is the JSON key that scenes use for the field. Renaming it means changing the scene
// text in the tests too.
TARN_DEFINE_KIND(BoneReader) {
  kind.Field("animator", &BoneReader::animator);
}

namespace {

using AnimatorContentTest = AnimatorFixture;

// About the smallest clip that loads without a problem: one bone with a single rotation key at
// time 0. The explicit length is needed, because a clip whose last key is at 0 and that gives no
// length is refused as lasting no time.
const char* const kClip = R"({"type": "AnimationClip", "length": 1, "curves": [
    {"path": "Hips", "rotation": [{"time": 0, "value": [0, 0, 0]}]}]})";

// Each case is one broken asset that must fail to load and yield a problem with the right file,
// the right place and the expected wording. Further problems beside the expected one do not fail a
// case here; the next test is the strict one.
TEST_F(AnimatorContentTest, AuthoredProblemsNameTheFileAndThePlace) {
  content.Write("data/Clip.json", kClip);
  // The path is compared whole, while the message only has to contain the given text, so wording
  // around that fragment may change freely.
  struct Case {
    const char* what;
    const char* json;
    const char* path;
    const char* message;
  };
  // Indexes in the paths count from 0 and point at the entry that breaks the rule, not at the one
  // it clashes with. Keys at 0.5 and then 0.25 blame /curves/0/rotation/1/time, and a second curve
  // for Hips blames /curves/1/path. A rule about something absent names the place where it
  // belongs, as /states does for a controller without states.
  const Case cases[] = {
      {"a state naming a missing clip",
       R"({"type": "AnimatorController", "states": [{"name": "A", "clip": "data/Gone.json"}]})",
       "/states/0/clip", "could not be loaded"},
      {"a condition on an unknown parameter",
       R"({"type": "AnimatorController", "parameters": [{"name": "Speed", "type": "Float"}],
           "states": [{"name": "A", "transitions": [{"to": "A", "conditions": [
             {"parameter": "Sped", "mode": "Greater"}]}]}]})",
       "/states/0/transitions/0/conditions/0/parameter", "no parameter \"Sped\""},
      {"a mode that does not test the parameter's type",
       R"({"type": "AnimatorController", "parameters": [{"name": "on", "type": "Bool"}],
           "anyState": [{"to": "A", "conditions": [{"parameter": "on", "mode": "Greater"}]}],
           "states": [{"name": "A"}]})",
       "/anyState/0/conditions/0/mode", "\"Greater\" does not test a bool parameter"},
      {"an int compared with a fraction",
       R"({"type": "AnimatorController", "parameters": [{"name": "n", "type": "Int"}],
           "states": [{"name": "A", "transitions": [{"to": "A", "conditions": [
             {"parameter": "n", "mode": "Equals", "threshold": 1.5}]}]}]})",
       "/states/0/transitions/0/conditions/0/threshold", "whole number, got 1.5"},
      {"a default of the wrong type",
       R"({"type": "AnimatorController", "parameters": [{"name": "on", "type": "Bool", "default": 1}],
           "states": [{"name": "A"}]})",
       "/parameters/0/default", "the default of a bool parameter is true or false"},
      {"an int default that is no whole number",
       R"({"type": "AnimatorController", "parameters": [{"name": "n", "type": "Int", "default": 0.5}],
           "states": [{"name": "A"}]})",
       "/parameters/0/default", "expected a whole number, got 0.5"},
      {"an int default beyond the range of an int",
       R"({"type": "AnimatorController", "parameters": [{"name": "n", "type": "Int",
             "default": 3000000000}], "states": [{"name": "A"}]})",
       "/parameters/0/default", "number 3000000000 is out of the range of an int"},
      {"an unknown parameter type",
       R"({"type": "AnimatorController", "parameters": [{"name": "n", "type": "Double"}],
           "states": [{"name": "A"}]})",
       "/parameters/0/type", "unknown member \"Double\""},
      {"a parameter declared twice",
       R"({"type": "AnimatorController", "parameters": [{"name": "n"}, {"name": "n"}],
           "states": [{"name": "A"}]})",
       "/parameters/1/name", "declared twice"},
      {"a transition to an unknown state",
       R"({"type": "AnimatorController", "parameters": [{"name": "go", "type": "Trigger"}],
           "states": [{"name": "A"}],
           "anyState": [{"to": "Nowhere", "conditions": [{"parameter": "go"}]}]})",
       "/anyState/0/to", "no state \"Nowhere\""},
      {"a transition that would never wait",
       R"({"type": "AnimatorController", "states": [{"name": "A", "transitions": [{"to": "A"}]}]})",
       "/states/0/transitions/0", "needs at least one condition"},
      {"a negative cross-fade",
       R"({"type": "AnimatorController", "states": [{"name": "A", "transitions": [
             {"to": "A", "hasExitTime": true, "duration": -1}]}]})",
       "/states/0/transitions/0/duration", "0 or more seconds"},
      {"a state declared twice",
       R"({"type": "AnimatorController", "states": [{"name": "A"}, {"name": "A"}]})",
       "/states/1/name", "state \"A\" is declared twice"},
      {"a negative state speed",
       R"({"type": "AnimatorController", "states": [{"name": "A", "speed": -1}]})",
       "/states/0/speed", "0 or more"},
      {"an unknown default state",
       R"({"type": "AnimatorController", "defaultState": "B", "states": [{"name": "A"}]})",
       "/defaultState", "no state \"B\""},
      {"no states", R"({"type": "AnimatorController"})", "/states", "at least one state"},
      {"a wrong field type in a state",
       R"({"type": "AnimatorController", "states": [{"name": "A", "loop": "yes"}]})",
       "/states/0/loop", "expected a bool"},
      {"key times that do not increase",
       R"({"type": "AnimationClip", "curves": [{"path": "Hips", "rotation": [
             {"time": 0.5, "value": [0, 0, 0]}, {"time": 0.25, "value": [0, 9, 0]}]}]})",
       "/curves/0/rotation/1/time", "key times must increase"},
      {"a key without its value",
       R"({"type": "AnimationClip", "length": 1, "curves": [{"path": "Hips", "position": [
             {"time": 0.5}]}]})",
       "/curves/0/position/0", "a PositionKey needs \"value\""},
      {"a key without its time",
       R"({"type": "AnimationClip", "length": 1, "curves": [{"path": "Hips", "rotation": [
             {"value": [0, 9, 0]}]}]})",
       "/curves/0/rotation/0", "a RotationKey needs \"time\""},
      {"a key after the clip's length",
       R"({"type": "AnimationClip", "length": 1, "curves": [{"path": "Hips", "position": [
             {"time": 2, "value": [0, 0, 0]}]}]})",
       "/curves/0/position/0/time", "after the clip's length"},
      {"a clip that lasts no time",
       R"({"type": "AnimationClip", "curves": [{"path": "Hips", "position": [
             {"time": 0, "value": [0, 0, 0]}]}]})",
       "/length", "lasts no time"},
      {"two curves for one bone",
       R"({"type": "AnimationClip", "length": 1, "curves": [
             {"path": "Hips", "position": [{"time": 0, "value": [0, 0, 0]}]},
             {"path": "Hips", "rotation": [{"time": 0, "value": [0, 0, 0]}]}]})",
       "/curves/1/path", "has a curve already"},
      {"a curve without keys",
       R"({"type": "AnimationClip", "length": 1, "curves": [{"path": "Hips"}]})", "/curves/0",
       "needs \"position\" or \"rotation\" keys"},
      {"a bone path with an empty name",
       R"({"type": "AnimationClip", "length": 1, "curves": [{"path": "Hips//Spine", "position": [
             {"time": 0, "value": [0, 0, 0]}]}]})",
       "/curves/0/path", "empty name"},
      {"an avatar bone path with an empty name", R"({"type": "Avatar", "chest": "/Hips/Chest"})",
       "/chest", "empty name"},
      {"an unknown humanoid bone", R"({"type": "Avatar", "tail": "Hips/Tail"})", "/tail",
       "unknown field \"tail\""},
  };
  // Gives every case its own asset name, Broken0, Broken1 and so on, so one case's file is never
  // mistaken for another's and the file comparison below is exact.
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = "Broken" + std::to_string(n++);
    ProblemList problems;
    // One problem is enough to refuse the whole asset: the caller gets null and not a partly
    // filled object.
    EXPECT_EQ(LoadData(name, c.json, problems), nullptr);
    // File, path and message must all match within the same problem. A right path on one problem
    // and a right message on another do not add up to a pass.
    bool found = false;
    for (const Problem& p : problems)
      found |= p.file == content.Root() / ("data/" + name + ".json") && p.path == c.path &&
               p.message.find(c.message) != std::string::npos;
    // Joined only for the failure output, so a mismatch shows what was reported instead of just
    // "false".
    std::string all;
    for (const Problem& p : problems) all += p.ToString() + "\n";
    EXPECT_TRUE(found) << all;
  }
}

// A field refused as it was read holds a default the author never wrote: the checks that
// run once the file is read do not report on it.
TEST_F(AnimatorContentTest, ARefusedFieldFeedsNoLaterCheck) {
  // Here the list is complete and in order, unlike the single expected problem per case in the
  // test above.
  struct Case {
    const char* what;
    const char* json;
    std::vector<std::string> problems;  // all of them, "path: message"
  };
  // Each case would draw a second, misleading report if refused values were checked further. The
  // names 1 and 2 are both refused and would then hold the same default, which looks like a
  // parameter declared twice. A refused hasExitTime or conditions would look like a transition
  // that never waits. The threshold 1e39 exceeds the largest float, about 3.4e38, and must not
  // also be called a fraction.
  const Case cases[] = {
      {"an unknown mode on a float",
       R"({"type": "AnimatorController", "parameters": [{"name": "f", "type": "Float"}],
           "states": [{"name": "A", "transitions": [{"to": "A", "conditions": [
             {"parameter": "f", "mode": "Foo"}]}]}]})",
       {"/states/0/transitions/0/conditions/0/mode: unknown member \"Foo\" of "
        "AnimatorConditionMode (members: If, IfNot, Greater, Less, Equals, NotEqual)"}},
      {"a parameter of an unknown type, with a bool default, tested with If",
       R"({"type": "AnimatorController", "parameters": [{"name": "v", "type": "Vector",
             "default": true}],
           "states": [{"name": "A", "transitions": [{"to": "A", "conditions": [
             {"parameter": "v", "mode": "If"}]}]}]})",
       {"/parameters/0/type: unknown member \"Vector\" of AnimatorParameterType (members: "
        "Float, Int, Bool, Trigger)"}},
      {"names and a target that are not strings",
       R"({"type": "AnimatorController", "parameters": [{"name": 1}, {"name": 2}],
           "states": [{"name": 3}, {"name": 4, "transitions": [{"to": 5, "hasExitTime": true},
             {"to": "A", "conditions": [{"parameter": 6, "mode": "If"}]}]}, {"name": "A"}]})",
       {"/parameters/0/name: expected a string, got a number (1)",
        "/parameters/1/name: expected a string, got a number (2)",
        "/states/0/name: expected a string, got a number (3)",
        "/states/1/name: expected a string, got a number (4)",
        "/states/1/transitions/0/to: expected a string, got a number (5)",
        "/states/1/transitions/1/conditions/0/parameter: expected a string, got a number (6)"}},
      {"what makes a transition wait, refused",
       R"({"type": "AnimatorController", "states": [{"name": "A", "transitions": [
             {"to": "A", "hasExitTime": "yes"}, {"to": "A", "conditions": {}}]}]})",
       {"/states/0/transitions/0/hasExitTime: expected a bool, got a string (\"yes\")",
        "/states/0/transitions/1/conditions: expected a list, got an object"}},
      {"states that are not a list",
       R"({"type": "AnimatorController", "states": 5})",
       {"/states: expected a list, got a number (5)"}},
      {"an Equals threshold that does not fit a float",
       R"({"type": "AnimatorController", "parameters": [{"name": "n", "type": "Int"}],
           "states": [{"name": "A", "transitions": [{"to": "A", "conditions": [
             {"parameter": "n", "mode": "Equals", "threshold": 1e39}]}]}]})",
       {"/states/0/transitions/0/conditions/0/threshold: number 1e+39 does not fit a float"}},
      {"keys without a time or a value",
       R"({"type": "AnimationClip", "length": 1, "curves": [{"path": "n", "position": [
             {"time": 0.5}, {"value": [1, 1, 1]}, {"time": 0.25, "value": [0, 0, 0]}]}]})",
       {"/curves/0/position/0: a PositionKey needs \"value\"",
        "/curves/0/position/1: a PositionKey needs \"time\"",
        // Its order is judged against the last key whose time was read.
        "/curves/0/position/2/time: key times must increase: 0.25 follows 0.5"}},
      {"a length, a path and key lists that are refused",
       R"({"type": "AnimationClip", "length": "long", "curves": [
             {"path": 1, "position": [{"time": 0, "value": [0, 0, 0]}]},
             {"path": 2, "rotation": 3}]})",
       {"/curves/0/path: expected a string, got a number (1)",
        "/curves/1/path: expected a string, got a number (2)",
        "/curves/1/rotation: expected a list, got a number (3)",
        "/length: expected a number, got a string (\"long\")"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProblemList problems;
    // The result is not looked at; this test is only about which problems are listed.
    LoadData("Refused" + std::to_string(n++), c.json, problems);
    std::vector<std::string> found;
    for (const Problem& p : problems) found.push_back(p.path + ": " + p.message);
    // Compares the whole list, so an extra problem, a missing one or a changed order all fail.
    // Order follows the checks and not the text: in the last case "length" is written first but
    // its problem comes last.
    EXPECT_EQ(found, c.problems);
  }
}

// The broken clip is reached twice, as a data file of its own and through the controller's state
// B, yet its two problems may appear only once. The controller adds just the fact that the clip
// could not be loaded.
TEST_F(AnimatorContentTest, CheckReportsEveryBrokenAnimationFileOnce) {
  content.Write("data/Clip.json", kClip);
  // Broken in two ways at once: the position list is empty, and with neither a length nor a key
  // after 0 the clip lasts no time.
  content.Write("data/BadClip.json",
                R"({"type": "AnimationClip", "curves": [{"path": "Hips", "position": []}]})");
  // State A uses the good clip and must add nothing to the list. The transition has an exit time,
  // so its unknown target is the only thing wrong with it.
  content.Write("data/Graph.json", R"({"type": "AnimatorController",
      "states": [{"name": "A", "clip": "data/Clip.json"}, {"name": "B", "clip": "data/BadClip.json"}],
      "anyState": [{"to": "C", "hasExitTime": true}]})");
  Engine scratch;
  // Uses a new Content over the same folder, so the check reads the files just written.
  const ProblemList problems = Content(content.Root()).CheckAll(scratch);
  std::vector<std::string> found;
  for (const Problem& p : problems) found.push_back(p.path + ": " + p.message);
  // Four entries in all: two for BadClip.json and two for Graph.json. The good Clip.json
  // contributes none.
  EXPECT_EQ(found, (std::vector<std::string>{
                       "/length: the clip lasts no time: give it a length or keys after time 0",
                       "/curves/0: a curve needs \"position\" or \"rotation\" keys",
                       "/states/1/clip: \"data/BadClip.json\": data asset \"data/BadClip.json\" "
                       "could not be loaded",
                       "/anyState/0/to: no state \"C\"",
                   }));
}

TEST_F(AnimatorContentTest, BonesAndParametersAreThereForAnotherComponentsAwake) {
  content.Write("data/Clip.json", kClip);
  content.Write("data/Graph.json", R"({"type": "AnimatorController",
      "parameters": [{"name": "isGrounded", "type": "Bool", "default": true}],
      "states": [{"name": "Idle", "clip": "data/Clip.json"}]})");
  // Maps three bones on purpose: two that the scene below has, and a left hand whose LeftArm
  // parent does not exist there.
  content.Write("data/Rig.json", R"({"type": "Avatar", "hips": "Hips", "chest": "Hips/Spine/Chest",
      "leftHand": "Hips/Spine/Chest/LeftArm/Hand"})");
  content.Write("scenes/Main.json", R"({"objects": [
      {"name": "Reader", "components": [{"type": "BoneReader", "animator": "#hero"}]},
      {"name": "Fighter", "id": "hero", "components": [
         {"type": "Animator", "controller": "data/Graph.json", "avatar": "data/Rig.json"}],
       "children": [{"name": "Hips", "children": [{"name": "Spine", "children": [
         {"name": "Chest"}]}]}]}]})");
  // Loading runs Awake, and no Step follows before the expectations, so everything checked here
  // holds before the first animated frame.
  ASSERT_TRUE(engine.LoadSceneNow("Main")) << ErrorText();
  auto* reader = engine.Find("Reader")->GetComponent<BoneReader>();
  Animator* animator = engine.Find("Fighter")->GetComponent<Animator>();
  // Must be an ASSERT, since the next line dereferences the pointer.
  ASSERT_NE(reader->chestAtAwake, nullptr);
  // The avatar's path starts at Hips and the object's full path at Fighter: bone paths are
  // relative to the object that holds the Animator.
  EXPECT_EQ(reader->chestAtAwake->GetGameObject().Path(), "Fighter/Hips/Spine/Chest");
  EXPECT_TRUE(reader->groundedAtAwake);
  EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Hips)->GetGameObject().Name(), "Hips");
  EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::UpperChest), nullptr);  // not mapped
  EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::LeftHand), nullptr);    // not there
  // Both lookups above gave null, but only the mapped bone that is absent counts as an error.
  // UpperChest, which the avatar leaves out, stays silent, and the hand is reported a single time.
  EXPECT_EQ(log.Errors(), (std::vector<std::string>{
                              "data/Rig.json maps LeftHand to \"Hips/Spine/Chest/LeftArm/Hand\", "
                              "which is not under this object"}));
}

// Has two halves sharing one scene name: first the wired calls run against a live animator, then
// the scene file is overwritten with badly shaped arguments and only checked.
TEST_F(AnimatorContentTest, WiringCallsTheParameterOperations) {
  content.Write("data/Graph.json", R"({"type": "AnimatorController",
      "parameters": [{"name": "punch", "type": "Trigger"}, {"name": "isFighting", "type": "Bool"},
                     {"name": "Speed", "type": "Float"}, {"name": "combo", "type": "Int"}],
      "states": [{"name": "Idle"}, {"name": "Punch"}],
      "anyState": [{"to": "Punch", "conditions": [{"parameter": "punch", "mode": "If"}]}]})");
  // SetTrigger takes the parameter name as a plain string, while the other three setters take an
  // object with both "parameter" and "value".
  content.Write("scenes/Main.json", R"({"objects": [
      {"name": "Hero", "id": "hero", "components": [
         {"type": "Animator", "controller": "data/Graph.json"}]},
      {"name": "Swipe", "components": [{"type": "ProbeComponent", "onPing": [
         {"target": "#hero:Animator", "call": "SetBool", "arg": {"parameter": "isFighting", "value": true}},
         {"target": "#hero:Animator", "call": "SetFloat", "arg": {"parameter": "Speed", "value": 1.5}},
         {"target": "#hero:Animator", "call": "SetInteger", "arg": {"parameter": "combo", "value": 2}},
         {"target": "#hero:Animator", "call": "SetTrigger", "arg": "punch"}]}]}]})");
  ASSERT_TRUE(engine.LoadSceneNow("Main")) << ErrorText();
  Animator* animator = engine.Find("Hero")->GetComponent<Animator>();
  // Fires the four calls directly, without a frame. The new values can be read back at once, but
  // the trigger moves the state machine only in the Step further down.
  engine.Find("Swipe")->GetComponent<ProbeComponent>()->onPing.Invoke();
  EXPECT_TRUE(animator->GetBool("isFighting"));
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.5f);
  EXPECT_EQ(animator->GetInteger("combo"), 2);
  Step();
  EXPECT_EQ(States(), (std::vector<std::string>{"Idle", "Punch"}));
  EXPECT_EQ(TraceOf("animator").size(), 4u);

  // A wrongly shaped argument is a problem of the scene, not of the run: an unknown field,
  // and a parameter or a value left out. Names are not checked without a controller to
  // check them against (code may give the animator one), nor in an argument refused
  // already.
  content.Write("scenes/Main.json", R"({"objects": [
      {"name": "Hero", "id": "hero", "components": [{"type": "Animator"}]},
      {"name": "Twin", "id": "twin", "components": [
         {"type": "Animator", "controller": "data/Graph.json"}]},
      {"name": "Swipe", "components": [{"type": "ProbeComponent", "onPing": [
         {"target": "#hero:Animator", "call": "SetTrigger", "arg": "anything"},
         {"target": "#hero:Animator", "call": "Play", "arg": "Nowhere"},
         {"target": "#twin:Animator", "call": "SetBool", "arg": {"parameter": "ghost"}},
         {"target": "#hero:Animator", "call": "SetBool", "arg": {"name": "isFighting", "value": true,
           "parameter": "isFighting"}},
         {"target": "#hero:Animator", "call": "SetBool", "arg": {"parameter": "isFighting"}},
         {"target": "#hero:Animator", "call": "SetFloat", "arg": {"value": 2}}]}]}]})");
  // Reads the rewritten file from disk; the scene loaded earlier is not reloaded.
  const ProblemList problems = Content(content.Root()).CheckAll(engine);
  std::string all;
  for (const Problem& p : problems) all += p.ToString() + "\n";
  // Six calls give four problems. SetTrigger and Play on the hero pass, as it has no controller to
  // check names against. The twin's SetBool lacks its value, the next has an unknown field,
  // another lacks its value, and SetFloat lacks its parameter.
  ASSERT_EQ(problems.size(), 4u) << all;
  // The twin does have a controller, and that has no "ghost" parameter. The name still goes
  // unreported because the argument was already refused for its missing value.
  EXPECT_EQ(all.find("ghost"), std::string::npos) << all;
  EXPECT_NE(all.find("unknown field \"name\" of AnimatorBoolValue"), std::string::npos) << all;
  EXPECT_NE(all.find("an AnimatorBoolValue needs \"value\""), std::string::npos) << all;
  EXPECT_NE(all.find("an AnimatorFloatValue needs \"parameter\""), std::string::npos) << all;
}

TEST_F(AnimatorContentTest, TheShippedCharacterRunsAndPunches) {
  // Replaces the fixture's temporary files with the game's own content folder, so from here on the
  // test depends on the shipped assets and fails when they change incompatibly.
  engine.SetContent(std::make_unique<Content>(TARN_CONTENT_DIR));
  ProblemList problems;
  GameObject* prototype =
      engine.GetContent()->Template("templates/AnimatedCharacter.json", engine, problems);
  ASSERT_NE(prototype, nullptr);
  EXPECT_TRUE(problems.empty());
  // The test animates an instance and leaves the prototype as it was loaded.
  GameObject& character = engine.Instantiate(*prototype);
  auto* animator = character.GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  // Every bone the avatar maps is there.
  for (size_t i = 0; i < kHumanBoneCount; ++i) {
    // Relies on the enum's values running from 0 to kHumanBoneCount - 1 without gaps.
    const auto bone = static_cast<HumanBodyBones>(i);
    // An empty path means the avatar does not map this bone, which is allowed, so such bones are
    // skipped.
    if (!animator->GetAvatar()->Path(bone).empty()) {
      EXPECT_NE(animator->GetBoneTransform(bone), nullptr) << *EnumName(bone);
    }
  }
  // The parameter names the game writes are all offered.
  for (const char* name : {"isFighting", "isAiming", "isGrounded", "isDie"})
    animator->SetBool(name, animator->GetBool(name));
  // Speed stays at 1 to the end of the test. It first takes the character from Idle to Run, and it
  // is also why the character runs again after the punch.
  animator->SetFloat("Speed", 1);
  Step(30);
  EXPECT_EQ(animator->GetCurrentStateInfo().name, "Run");
  Transform* leg = animator->GetBoneTransform(HumanBodyBones::LeftUpperLeg);
  // Kept as a value and not a reference, because the following steps overwrite the bone's
  // rotation.
  const Quaternion before = leg->LocalRotation();
  Step(5);
  EXPECT_GT(Quaternion::Angle(before, leg->LocalRotation()), 1.0f);  // the legs swing
  for (const char* trigger : {"rightHook", "leftHook", "rightKick", "fatality1", "fatality2",
                              "fatality3", "takeDamageLeft", "takeDamageRight"}) {
    // Setting and resetting without a Step in between exercises the name but leaves no trigger for
    // the state machine to act on.
    animator->SetTrigger(trigger);
    animator->ResetTrigger(trigger);
  }
  // Set again after the loop, this time with a frame following, so the hook is actually taken up
  // and a single step is enough to enter Punch.
  animator->SetTrigger("rightHook");
  Step(1);
  EXPECT_EQ(animator->GetCurrentStateInfo().name, "Punch");
  Step(60);
  EXPECT_EQ(animator->GetCurrentStateInfo().name, "Run");
  // The full path shows that the punch ends in Idle and that Speed then leads back to Run. Punch
  // appearing once also proves that none of the triggers reset above slipped through.
  EXPECT_EQ(States(), (std::vector<std::string>{"Idle", "Run", "Punch", "Idle", "Run"}));
  // Closes the parameter loops as well, which have no expectations of their own: anything logged
  // as an error while setting those names would surface here.
  EXPECT_EQ(ErrorText(), "");
}

}  // namespace
}  // namespace tarn::test
