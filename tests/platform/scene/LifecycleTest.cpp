/*
 * Drives a scene engine frame by frame and compares the callbacks that probe components record
 * with the exact sequence expected. The journal of calls only grows until a test clears it, so a
 * list or count covers everything since the last clear, and changes such as activation record
 * calls between frames as well. Frames run for 1/60 s unless a test passes its own length, and
 * since fixed steps of 0.02 s draw on accumulated time, how many frames came before decides
 * whether a FixedUpdate is expected.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ProbeComponent.h"
#include "tests/support/SceneFixture.h"

namespace tarn::test {
namespace {

using Calls_ = std::vector<std::string>;

class LifecycleTest : public SceneFixture {};

TEST_F(LifecycleTest, ActiveObjectAwakesAtOnceAndStartsBeforeFirstUpdate) {
  GameObject& a = Make("A");
  a.AddComponent<ProbeComponent>();
  EXPECT_EQ(Calls().calls, (Calls_{"A.Awake", "A.OnEnable"}));

  Calls().Clear();
  Step();
  EXPECT_EQ(Calls().calls, (Calls_{"A.Start", "A.Update", "A.LateUpdate"}));

  // The second frame of 1/60 s holds the first fixed step of 0.02 s.
  Calls().Clear();
  Step();
  EXPECT_EQ(Calls().calls, (Calls_{"A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeToFirstActivation) {
  GameObject& parent = Make("P");
  // The parent is switched off before the child exists, so the child is inactive through its
  // ancestor alone when its component is added.
  parent.SetActive(false);
  GameObject& child = Make("C", &parent.GetTransform());
  child.AddComponent<ProbeComponent>();
  Step();
  EXPECT_TRUE(Calls().calls.empty());

  parent.SetActive(true);
  EXPECT_EQ(Calls().calls, (Calls_{"C.Awake", "C.OnEnable"}));
  parent.SetActive(false);
  parent.SetActive(true);
  // The journal was not cleared since the first activation, so the two OnEnable calls are that one
  // and the reactivation, while Awake stays at one.
  EXPECT_EQ(Calls().Count("C.Awake"), 1);
  EXPECT_EQ(Calls().Count("C.OnEnable"), 2);
  EXPECT_EQ(Calls().Count("C.OnDisable"), 1);
}

TEST_F(LifecycleTest, DisabledComponentAwakesButWaitsForEnableToStart) {
  GameObject& a = Make("A");
  // On an active object AddComponent would call Awake and OnEnable at once. Adding the probe while
  // the object is off leaves room to disable it before either can run.
  a.SetActive(false);
  auto& probe = a.AddComponent<ProbeComponent>();
  probe.SetEnabled(false);
  a.SetActive(true);
  Step(2);
  EXPECT_EQ(Calls().calls, (Calls_{"A.Awake"}));
  EXPECT_FALSE(probe.IsActiveAndEnabled());

  probe.SetEnabled(true);
  // This third frame reaches 0.05 s and so crosses the fixed step at 0.04 s, yet no FixedUpdate is
  // expected: the component has not started when that step runs.
  Step();
  EXPECT_EQ(Calls().calls,
            (Calls_{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, StartRunsOnceAndOnlyWhileEnabledAndActive) {
  GameObject& a = Make("A");
  auto& probe = a.AddComponent<ProbeComponent>();
  // Switched off before its first frame: Start waits.
  probe.SetEnabled(false);
  Step();
  EXPECT_EQ(Calls().Count("A.Start"), 0);

  // Now the other condition fails: the component is enabled but its object is inactive, so Start
  // must still wait.
  probe.SetEnabled(true);
  a.SetActive(false);
  Step();
  EXPECT_EQ(Calls().Count("A.Start"), 0);

  a.SetActive(true);
  Step();
  probe.SetEnabled(false);
  probe.SetEnabled(true);
  Step(2);
  EXPECT_EQ(Calls().Count("A.Start"), 1);
  // One update comes from the frame that ran Start and two from the last two frames. Toggling the
  // component in between adds no second Start.
  EXPECT_EQ(Calls().Count("A.Update"), 3);
}

struct FixedCase {
  float dt;
  float timeScale;
  // Expected FixedUpdate calls, one entry per frame; the length also sets how many frames the case
  // runs.
  std::vector<int> stepsPerFrame;
};

TEST_F(LifecycleTest, FixedUpdateRunsOncePerFixedStepOfScaledTime) {
  // With dt 0.05 the first frame takes 2 steps and leaves 0.01, so the second has 0.06 and takes
  // 3. At time scale 2, a dt of 0.02 counts as 0.04 and gives 2 steps per frame.
  const FixedCase cases[] = {
      {0.05f, 1.0f, {2, 3, 2, 3}},  // 0.02 steps, the remainder carries over
      {0.04f, 1.0f, {2, 2, 2}},     // exact multiples are not lost to rounding
      {1.0f / 60.0f, 1.0f, {0, 1, 1, 1, 1, 1, 0}},
      {0.01f, 1.0f, {0, 1, 0, 1}},
      {0.1f, 0.0f, {0, 0, 0}},  // a held game takes no steps
      {0.02f, 2.0f, {2, 2}},
  };
  for (const FixedCase& c : cases) {
    // Each case needs its own engine, or the time left over from one would shift the step counts
    // of the next. The journal must then come from this engine, not from the fixture.
    Engine fresh;
    auto& journal = fresh.Global<Journal>();
    fresh.Time().SetTimeScale(c.timeScale);
    fresh.CreateObject("A").AddComponent<ProbeComponent>();
    fresh.Frame(0.0f);  // Start: fixed steps only run for started components
    std::vector<int> steps;
    for (size_t i = 0; i < c.stepsPerFrame.size(); ++i) {
      journal.Clear();
      fresh.Frame(c.dt);
      steps.push_back(journal.Count("A.FixedUpdate"));
    }
    EXPECT_EQ(steps, c.stepsPerFrame) << "dt " << c.dt << " scale " << c.timeScale;
  }
}

TEST_F(LifecycleTest, FixedUpdateComesBeforeUpdateAndLateUpdateAfter) {
  GameObject& a = Make("A");
  a.AddComponent<ProbeComponent>();
  GameObject& b = Make("B");
  b.AddComponent<ProbeComponent>();
  // A frame of zero length starts both components without adding time, so the 0.02 s frame below
  // holds exactly one fixed step.
  Step(1, 0.0f);
  Calls().Clear();
  Step(1, 0.02f);
  EXPECT_EQ(Calls().calls, (Calls_{"A.FixedUpdate", "B.FixedUpdate", "A.Update", "B.Update",
                                   "A.LateUpdate", "B.LateUpdate"}));
}

// Updates go in the order components joined the frame's lists at their Start: a loaded
// scene's in hierarchy order, depth first; one that comes back after its Start (object
// reactivated, component enabled again) joins at the end, and so does one started late.
TEST_F(LifecycleTest, UpdatesRunInHierarchyOrderAndWhatComesBackJoinsTheEnd) {
  content.Write("scenes/Order.json", R"({"objects": [
    {"name": "A", "components": [{"type": "ProbeComponent"}], "children": [
      {"name": "A1", "components": [{"type": "ProbeComponent"}], "children": [
        {"name": "A1a", "components": [{"type": "ProbeComponent"}]}]},
      {"name": "A2", "components": [{"type": "ProbeComponent"}]}]},
    {"name": "B", "components": [{"type": "ProbeComponent"}]},
    {"name": "C", "active": false, "components": [{"type": "ProbeComponent"}]}
  ]})");
  content.WriteBuild({"Order"});
  UseContent();
  ASSERT_TRUE(engine.LoadSceneNow("Order")) << ErrorText();
  const auto updates = [&] {
    Calls().Clear();
    Step();
    Calls_ out;
    // The dot in the suffix keeps FixedUpdate and LateUpdate out. Cutting its 7 characters leaves
    // the object name: "A1a.Update" becomes "A1a".
    for (const std::string& c : Calls().calls)
      if (c.ends_with(".Update")) out.push_back(c.substr(0, c.size() - 7));
    return out;
  };
  EXPECT_EQ(updates(), (Calls_{"A", "A1", "A1a", "A2", "B"}));
  GameObject& a1 = *engine.Find("A1");
  // Switching A1 off also takes its child A1a out of the lists, so both rejoin at the end, parent
  // first.
  a1.SetActive(false);
  a1.SetActive(true);
  EXPECT_EQ(updates(), (Calls_{"A", "A2", "B", "A1", "A1a"}));
  // Only the component is toggled here, not the object, so A moves to the end alone and its
  // children keep their places.
  engine.Find("A")->GetComponent<ProbeComponent>()->SetEnabled(false);
  engine.Find("A")->GetComponent<ProbeComponent>()->SetEnabled(true);
  EXPECT_EQ(updates(), (Calls_{"A2", "B", "A1", "A1a", "A"}));
  GameObject* c = nullptr;
  for (GameObject* o : engine.AllObjects())
    if (o->Name() == "C") c = o;
  ASSERT_NE(c, nullptr);
  c->SetActive(true);
  EXPECT_EQ(updates(), (Calls_{"A2", "B", "A1", "A1a", "A", "C"}));
}

TEST_F(LifecycleTest, DestroyDisablesThenDestroysOnceAtTheEndOfTheFrame) {
  GameObject& a = Make("A");
  auto& probe = a.AddComponent<ProbeComponent>();
  GameObject& b = Make("B");
  auto& other = b.AddComponent<ProbeComponent>();
  Step();
  Calls().Clear();

  engine.Destroy(a);
  engine.Destroy(a);
  engine.Destroy(other);               // a single component
  EXPECT_TRUE(Calls().calls.empty());  // nothing before the end of the frame
  // Doomed components still get this whole frame, FixedUpdate included, before their teardown
  // calls. The repeated request for A adds no second pair.
  Step();
  EXPECT_EQ(Calls().calls,
            (Calls_{"A.FixedUpdate", "B.FixedUpdate", "A.Update", "B.Update", "A.LateUpdate",
                    "B.LateUpdate", "A.OnDisable", "A.OnDestroy", "B.OnDisable", "B.OnDestroy"}));
  (void)probe;
  // Destroying a single component removes it from its object, which itself lives on.
  EXPECT_EQ(b.GetComponent<ProbeComponent>(), nullptr);
  EXPECT_TRUE(b.Alive());

  Calls().Clear();
  Step();
  EXPECT_TRUE(Calls().calls.empty());
}

TEST_F(LifecycleTest, DeactivationCallsOnDisableOnTheWholeHierarchy) {
  GameObject& root = Make("R");
  root.AddComponent<ProbeComponent>();
  GameObject& child = Make("C", &root.GetTransform());
  child.AddComponent<ProbeComponent>();
  Step();
  Calls().Clear();

  root.SetActive(false);
  EXPECT_EQ(Calls().calls, (Calls_{"R.OnDisable", "C.OnDisable"}));
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_TRUE(child.ActiveSelf());
  Step();
  EXPECT_EQ(Calls().calls.size(), 2u);  // no updates while inactive

  // Destroying an inactive object does not disable it twice.
  engine.Destroy(root);
  Step();
  // The first two entries are left from the deactivation; destruction adds only the OnDestroy
  // calls, parent before child.
  EXPECT_EQ(Calls().calls, (Calls_{"R.OnDisable", "C.OnDisable", "R.OnDestroy", "C.OnDestroy"}));
}

// OnDestroy is paired with Awake: an object that was inactive from before the component was added
// until its destruction yields no calls at all.
TEST_F(LifecycleTest, NeverAwokenComponentGetsNoOnDestroy) {
  GameObject& a = Make("A");
  a.SetActive(false);
  a.AddComponent<ProbeComponent>();
  engine.Destroy(a);
  Step();
  EXPECT_TRUE(Calls().calls.empty());
}

TEST_F(LifecycleTest, ExceptionInUpdateIsLoggedAndOthersKeepUpdating) {
  GameObject& root = Make("Root");
  GameObject& a = Make("A", &root.GetTransform());
  a.AddComponent<ProbeComponent>().throwInUpdate = true;
  GameObject& b = Make("B");
  b.AddComponent<ProbeComponent>();
  Step(2);

  EXPECT_EQ(Calls().Count("A.Update"), 2);  // called again the next frame
  EXPECT_EQ(Calls().Count("B.Update"), 2);
  // The exception ends only that one Update call; the same component still gets its LateUpdate in
  // the same frame.
  EXPECT_EQ(Calls().Count("A.LateUpdate"), 2);
  std::vector<LogEntry> errors;
  for (const auto& e : log.Entries())
    if (e.level == LogLevel::Error) errors.push_back(e);
  // One error for each of the two frames, so a repeated failure is logged again rather than
  // merged.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].message, "Update failed on purpose");
  // The object is named by its path from the root, which is why A was made a child.
  EXPECT_EQ(errors[0].object, "Root/A");
  EXPECT_EQ(errors[0].component, "ProbeComponent");
  // The trace carries the same error.
  const auto logs = TraceOf("log");
  ASSERT_FALSE(logs.empty());
  EXPECT_EQ(logs[0]["level"], "error");
  EXPECT_EQ(logs[0]["object"], "Root/A");
  EXPECT_EQ(logs[0]["component"], "ProbeComponent");
}

}  // namespace
}  // namespace tarn::test
