/*
 * Runs coroutines and delayed calls on a component and checks in which frame each step happens.
 * The helper routines write their steps to the engine's journal, and the tests compare those
 * entries with the expected order after stepping frames. A routine runs inside StartRoutine up to
 * its first wait, and later steps happen as frames pass. Other tests cover what ends pending work:
 * stopping, cancelling, deactivating or destroying the owner, and exceptions.
 */
#include "platform/time/Routine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/KindBuilder.h"
#include "tests/support/ProbeComponent.h"
#include "tests/support/SceneFixture.h"

namespace tarn::test {

// Runs routines for the tests and offers operations to Invoke.
class RoutineRunner : public Component {
  TARN_KIND(RoutineRunner, Component)

 public:
  // Prefixes the object's name, so entries from several runners can be told apart.
  void Tick() { GetEngine().Global<Journal>().Add(GetGameObject().Name() + ".Tick"); }
  void TickWith(int) {}
};

// Invoke finds operations by these names. TickWith is registered although it takes an argument, so
// that its refusal can be told from that of an unknown name.
TARN_DEFINE_KIND(RoutineRunner) {
  kind.Op<&RoutineRunner::Tick>("Tick").Op<&RoutineRunner::TickWith>("TickWith");
}

namespace {

using Calls_ = std::vector<std::string>;

// Records "name:step@frame" at each step.
Routine Steps(Engine* engine, std::string name, float wait) {
  // Captures the name by value; the lambda and the parameters live in the coroutine's frame and so
  // last across the waits.
  auto note = [engine, name](const char* step) {
    engine->Global<Journal>().Add(name + ":" + step + "@" +
                                  std::to_string(engine->Time().FrameCount()));
  };
  note("begin");
  co_await WaitForSeconds{wait};
  note("after");
  co_await WaitForNextFrame{};
  note("end");
}

Routine StopsItself(Component* owner) {
  owner->GetEngine().Global<Journal>().Add("stopper:begin");
  co_await WaitForNextFrame{};
  owner->GetEngine().Global<Journal>().Add("stopper:stopping");
  // Called while this very routine is running. Its code carries on to the next wait, so "after
  // stop" is recorded, but it is not resumed after that.
  owner->StopAllRoutines();
  owner->GetEngine().Global<Journal>().Add("stopper:after stop");
  co_await WaitForNextFrame{};
  owner->GetEngine().Global<Journal>().Add("stopper:resumed");
}

Routine Throws(bool beforeFirstWait) {
  // Containing co_await makes this a coroutine on either path, so both exceptions leave a
  // coroutine body, one of them before its first suspension.
  if (beforeFirstWait) throw std::runtime_error("routine failed at once");
  co_await WaitForNextFrame{};
  throw std::runtime_error("routine failed later");
}

class RoutineTest : public SceneFixture {
 protected:
  RoutineRunner& Runner(std::string name = "R") {
    return Make(std::move(name)).AddComponent<RoutineRunner>();
  }
};

TEST_F(RoutineTest, RunsUpToTheFirstWaitInsideStartRoutineAndAZeroWaitTakesAFrame) {
  RoutineRunner& r = Runner();
  r.StartRoutine(Steps(&engine, "a", 0.0f));
  EXPECT_EQ(Calls().calls, (Calls_{"a:begin@0"}));
  Step(3);
  // The zero wait ends in frame 1 and the next wait in frame 2; the third frame has nothing left
  // to run.
  EXPECT_EQ(Calls().calls, (Calls_{"a:begin@0", "a:after@1", "a:end@2"}));
}

TEST_F(RoutineTest, RoutineStartedDuringAFrameNeverResumesInThatFrame) {
  RoutineRunner& r = Runner();
  // A routine started from another routine while routines run.
  auto outer = [](Engine* e, RoutineRunner* runner) -> Routine {
    co_await WaitForNextFrame{};
    runner->StartRoutine(Steps(e, "inner", 0.0f));
  };
  // The engine and the runner are passed as arguments rather than captured: parameters are copied
  // into the coroutine's frame, while captures would stay in the lambda object.
  r.StartRoutine(outer(&engine, &r));
  Step(3);
  EXPECT_EQ(Calls().calls, (Calls_{"inner:begin@1", "inner:after@2", "inner:end@3"}));
}

TEST_F(RoutineTest, WaitForSecondsResumesOnTheFirstFrameThatReachesItsEnd) {
  struct Case {
    float wait;
    float dt;
    uint64_t frame;  // frame of "after", started before frame 1
  };
  // A wait of 0.6 at 0.25 a frame is not over at 0.5 and resumes at 0.75, in frame 3. The last
  // case needs ten additions of 0.1 to reach 1 despite rounding.
  const Case cases[] = {
      {0.5f, 0.25f, 2}, {0.6f, 0.25f, 3}, {0.0f, 0.25f, 1}, {0.25f, 1.0f, 1}, {1.0f, 0.1f, 10},
  };
  for (const Case& c : cases) {
    // A new engine for each case starts the frame count at 0 and the journal empty.
    Engine fresh;
    auto& r = fresh.CreateObject("R").AddComponent<RoutineRunner>();
    r.StartRoutine(Steps(&fresh, "w", c.wait));
    for (int i = 0; i < 20; ++i) fresh.Frame(c.dt);
    // Entry 0 is "begin". If the routine never resumed, at() throws and the test fails instead of
    // reading past the end.
    const auto after = fresh.Global<Journal>().calls.at(1);
    EXPECT_EQ(after, "w:after@" + std::to_string(c.frame)) << "wait " << c.wait << " dt " << c.dt;
  }
}

TEST_F(RoutineTest, TimeScaleZeroHoldsTimedWaits) {
  RoutineRunner& r = Runner();
  Step();
  r.StartRoutine(Steps(&engine, "a", 0.1f));
  engine.Time().SetTimeScale(0.0f);
  Step(30);
  EXPECT_EQ(Calls().calls.size(), 1u);
  engine.Time().SetTimeScale(1.0f);
  Step(1, 0.1f);
  // Frames are still counted while time stands still: one before the start, thirty held and one
  // that adds the 0.1 make 32.
  EXPECT_EQ(Calls().calls, (Calls_{"a:begin@1", "a:after@32"}));
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheObjectEndsItsRoutines) {
  RoutineRunner& r = Runner("R");
  RoutineRunner& d = Runner("D");
  r.StartRoutine(Steps(&engine, "r", 0.0f));
  d.StartRoutine(Steps(&engine, "d", 0.0f));
  r.GetGameObject().SetActive(false);
  engine.Destroy(d.GetGameObject());
  Step(2);
  // Reactivating does not bring back the routine that deactivation ended.
  r.GetGameObject().SetActive(true);
  Step(2);
  // A destroyed object lives to the end of its frame, its routines with it.
  EXPECT_EQ(Calls().calls, (Calls_{"r:begin@0", "d:begin@0", "d:after@1"}));

  // Starting one on an inactive object is refused and logged.
  r.GetGameObject().SetActive(false);
  r.StartRoutine(Steps(&engine, "late", 0.0f));
  // The count stays at three: a refused routine does not even run up to its first wait.
  EXPECT_EQ(Calls().calls.size(), 3u);
  EXPECT_TRUE(log.HasError("inactive"));
}

TEST_F(RoutineTest, StopAllRoutinesFromInsideARoutineIsSafe) {
  RoutineRunner& r = Runner("R");
  RoutineRunner& other = Runner("O");
  r.StartRoutine(StopsItself(&r));
  r.StartRoutine(Steps(&engine, "sibling", 1.0f));
  other.StartRoutine(Steps(&engine, "other", 0.0f));
  Step(5);
  EXPECT_EQ(Calls().With("stopper"),
            (Calls_{"stopper:begin", "stopper:stopping", "stopper:after stop"}));
  EXPECT_EQ(Calls().With("sibling"), (Calls_{"sibling:begin@0"}));
  // Stopping reaches only the routines of the component it is called on, so this runner's routine
  // completes.
  EXPECT_EQ(Calls().With("other"), (Calls_{"other:begin@0", "other:after@1", "other:end@2"}));
}

TEST_F(RoutineTest, ExceptionsInRoutinesAreLoggedWithTheOwner) {
  RoutineRunner& r = Runner("R");
  r.StartRoutine(Throws(true));
  r.StartRoutine(Throws(false));
  r.StartRoutine(Steps(&engine, "ok", 0.0f));
  Step(3);
  // The first failure happens inside StartRoutine, which logs it instead of passing it to the
  // caller; the second comes when the routine is resumed.
  EXPECT_EQ(log.Errors(), (Calls_{"routine failed at once", "routine failed later"}));
  ASSERT_GE(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].object, "R");
  EXPECT_EQ(log.Entries()[0].component, "RoutineRunner");
  EXPECT_EQ(Calls().With("ok").size(), 3u);
}

TEST_F(RoutineTest, InvokeCallsTheOperationAfterScaledDelay) {
  RoutineRunner& once = Runner("Once");
  RoutineRunner& rep = Runner("Rep");
  once.Invoke("Tick", 0.5f);
  rep.InvokeRepeating("Tick", 0.25f, 0.5f);
  EXPECT_TRUE(once.IsInvoking("Tick"));
  std::vector<std::string> perFrame;
  for (int i = 0; i < 6; ++i) {
    // Clearing before each frame leaves just that frame's calls in the journal.
    Calls().Clear();
    Step(1, 0.25f);
    std::string line;
    for (const auto& c : Calls().calls) line += c + " ";
    perFrame.push_back(line);
  }
  // The single call is due at 0.5, in frame 2. The repeating one is due at 0.25, 0.75 and 1.25, in
  // frames 1, 3 and 5.
  EXPECT_EQ(perFrame, (Calls_{"Rep.Tick ", "Once.Tick ", "Rep.Tick ", "", "Rep.Tick ", ""}));
  EXPECT_FALSE(once.IsInvoking("Tick"));
  EXPECT_TRUE(rep.IsInvoking("Tick"));
}

TEST_F(RoutineTest, InvokesEndWithDeactivationDestructionOrCancel) {
  RoutineRunner& a = Runner("A");
  RoutineRunner& b = Runner("B");
  RoutineRunner& c = Runner("C");
  // A delay of zero still waits for a frame, so deactivating the object below comes before the
  // first call.
  a.InvokeRepeating("Tick", 0.0f, 0.1f);
  b.Invoke("Tick", 0.2f);  // due after the frame its object goes in
  c.InvokeRepeating("Tick", 0.1f, 0.1f);
  a.GetGameObject().SetActive(false);
  engine.Destroy(b.GetGameObject());
  c.CancelInvoke();
  EXPECT_FALSE(a.IsInvoking("Tick"));
  EXPECT_FALSE(c.IsInvoking("Tick"));
  Step(5, 0.1f);
  a.GetGameObject().SetActive(true);
  Step(5, 0.1f);
  EXPECT_TRUE(Calls().calls.empty());
}

TEST_F(RoutineTest, InvokingAnUnknownOrArgumentTakingOperationIsLogged) {
  RoutineRunner& r = Runner("R");
  r.Invoke("NoSuchThing", 0.0f);
  r.InvokeRepeating("TickWith", 0.0f, 1.0f);
  Step(2);
  // Each refused call gives exactly one error, and stepping the frames adds no more.
  ASSERT_EQ(log.Errors().size(), 2u);
  EXPECT_NE(log.Errors()[0].find("NoSuchThing"), std::string::npos);
  EXPECT_NE(log.Errors()[0].find("RoutineRunner"), std::string::npos);
  EXPECT_NE(log.Errors()[1].find("TickWith"), std::string::npos);
  EXPECT_EQ(log.Entries()[0].object, "R");
  EXPECT_FALSE(r.IsInvoking("NoSuchThing"));
}

}  // namespace
}  // namespace tarn::test
