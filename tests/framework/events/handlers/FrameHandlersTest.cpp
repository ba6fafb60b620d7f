/*
 * Checks at which point of a frame five event handlers raise, by stepping an engine through chosen
 * frame times. LoadScene builds a scene in which the handlers ping labelled probes, and the probes
 * write their calls into one shared journal. Tests read that journal through Sequence, or the
 * engine's event trace through RaisesByFrame when the frame number matters. Loading already adds
 * calls to the journal, so tests that compare later frames clear it first.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "framework/events/handlers/AfterFrameHandler.h"
#include "framework/events/handlers/EveryFrameHandler.h"
#include "framework/events/handlers/OnCreatedHandler.h"
#include "framework/events/handlers/OnFirstFrameHandler.h"
#include "framework/events/handlers/PhysicsStepHandler.h"
#include "tests/support/ProbeComponent.h"
#include "tests/support/SceneFixture.h"

namespace tarn {
namespace {

// Each handler calls Ping on its own probe; the probe "ref", created after them, records
// its lifecycle, so the journal shows where in the frame each handler raised.
class FrameHandlersTest : public test::SceneFixture {
 protected:
  // Each test calls this before it steps. The order of the objects matters: Handlers stands before
  // Ref, so within one stage a handler's ping is expected ahead of the reference probe's own call.
  // It returns void because ASSERT_TRUE can only be used in such a function.
  void LoadScene() {
    content.Write("scenes/Frames.json", R"({"objects": [
      {"name": "Sinks", "components": [
        {"type": "ProbeComponent", "id": "created", "label": "created"},
        {"type": "ProbeComponent", "id": "first", "label": "first"},
        {"type": "ProbeComponent", "id": "every", "label": "every"},
        {"type": "ProbeComponent", "id": "after", "label": "after"},
        {"type": "ProbeComponent", "id": "step", "label": "step"}]},
      {"id": "handlers", "name": "Handlers", "components": [
        {"type": "OnCreatedHandler", "onCreated": [{"target": "#created", "call": "Ping"}]},
        {"type": "OnFirstFrameHandler", "onFirstFrame": [{"target": "#first", "call": "Ping"}]},
        {"type": "EveryFrameHandler", "Actions": [{"target": "#every", "call": "Ping"}]},
        {"type": "AfterFrameHandler", "Action": [{"target": "#after", "call": "Ping"}]},
        {"type": "PhysicsStepHandler", "Action": [{"target": "#step", "call": "Ping"}]}]},
      {"name": "Ref", "components": [{"type": "ProbeComponent", "label": "ref"}]}
    ]})");
    content.WriteBuild({"Frames"});
    UseContent();
    ASSERT_TRUE(engine.LoadSceneNow("Frames")) << ErrorText();
  }
  // The handlers' pings and the reference probe's calls, in order.
  std::vector<std::string> Sequence() {
    // The other probes have lifecycles too; a call such as "first.Awake" fits neither test below
    // and is dropped, which leaves one reference to compare with.
    std::vector<std::string> out;
    for (const auto& c : Calls().calls)
      if (c.ends_with(".Ping") || c.starts_with("ref.")) out.push_back(c);
    return out;
  }
  // Raises traced per frame, as "Kind.field" -> frames.
  std::map<std::string, std::vector<int>> RaisesByFrame() const {
    // A frame is listed once per raise, not once per frame: four physics steps in frame 2 give {2,
    // 2, 2, 2}.
    std::map<std::string, std::vector<int>> out;
    for (const Json& r : TraceOf("event"))
      out[r.at("component").get<std::string>() + "." + r.at("event").get<std::string>()].push_back(
          r.at("frame").get<int>());
    return out;
  }
};

TEST_F(FrameHandlersTest, EachHandlerRaisesAtItsPointOfTheFrame) {
  LoadScene();
  // Nothing has been stepped yet, so loading alone must raise onCreated, while the first-frame
  // handler still waits.
  EXPECT_EQ(Sequence(), (std::vector<std::string>{"created.Ping", "ref.Awake", "ref.OnEnable"}));

  Calls().Clear();
  // The frame's physics steps come before the new components start: none for them yet.
  Step(1, 0.02f);
  EXPECT_EQ(Sequence(), (std::vector<std::string>{"first.Ping", "ref.Start", "every.Ping",
                                                  "ref.Update", "after.Ping", "ref.LateUpdate"}));

  // Cleared between steps so that each comparison covers a single frame. In this second one the
  // first-frame ping and Start are gone, and the 0.02 s now yield a physics step the handler can
  // hear.
  Calls().Clear();
  Step(1, 0.02f);
  EXPECT_EQ(Sequence(), (std::vector<std::string>{"step.Ping", "ref.FixedUpdate", "every.Ping",
                                                  "ref.Update", "after.Ping", "ref.LateUpdate"}));
}

TEST_F(FrameHandlersTest, AfterFrameRaisesAfterTheRoutinesAndTheAnimateStage) {
  LoadScene();
  Step();
  auto& ref = *engine.Find("Ref")->GetComponent<test::ProbeComponent>();
  // The journal is cleared after this call, so a Ping made at once would be lost and the order
  // below would not match. It has to come in the next frame, after the Update stage.
  ref.Invoke("Ping", 0.0f);
  engine.AddStageHook(FrameStage::Animate, [this] { Calls().Add("stage.Animate"); });
  Calls().Clear();
  Step(1, 0.0f);
  std::vector<std::string> order;
  for (const auto& c : Calls().calls)
    if (c == "every.Ping" || c == "ref.Ping" || c == "stage.Animate" || c == "after.Ping")
      order.push_back(c);
  EXPECT_EQ(order,
            (std::vector<std::string>{"every.Ping", "ref.Ping", "stage.Animate", "after.Ping"}));
}

TEST_F(FrameHandlersTest, TheTraceShowsEveryRaiseAndPhysicsStepsFollowTheClock) {
  LoadScene();
  Step(1, 0.05f);  // two steps of 0.02 s before anything started, 0.01 s carried over
  // The 0.01 s carried over and these 0.07 s make 0.08 s, which is 4 x 0.02 s.
  Step(1, 0.07f);  // four
  engine.Time().SetTimeScale(0.0f);
  Step(1, 0.05f);  // none while the game is held
  const auto raises = RaisesByFrame();
  EXPECT_EQ(raises.at("OnCreatedHandler.onCreated"), (std::vector<int>{0}));
  EXPECT_EQ(raises.at("OnFirstFrameHandler.onFirstFrame"), (std::vector<int>{1}));
  // Frame 3 counts here although the time scale is zero: holding the game stops the physics steps,
  // not the frame handlers.
  EXPECT_EQ(raises.at("EveryFrameHandler.Actions"), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(raises.at("AfterFrameHandler.Action"), (std::vector<int>{1, 2, 3}));
  // Frame 1 is absent although its 0.05 s held two steps, because the handler had not started when
  // they ran.
  EXPECT_EQ(raises.at("PhysicsStepHandler.Action"), (std::vector<int>{2, 2, 2, 2}));
}

TEST_F(FrameHandlersTest, ADisabledHandlerRaisesNothingAndNoListenersIsHarmless) {
  LoadScene();
  // Disabled before the first step, so it never gets a frame in which to raise. The handler beside
  // it on the same object must still raise in both frames.
  engine.Find("Handlers")->GetComponent<EveryFrameHandler>()->SetEnabled(false);
  Step(2);
  EXPECT_EQ(Calls().Count("every.Ping"), 0);
  EXPECT_EQ(Calls().Count("after.Ping"), 2);

  // These handlers have no listeners, so there is no ping to look for; an empty error log is the
  // evidence.
  GameObject& bare = Make("Bare");
  bare.AddComponent<OnCreatedHandler>();
  bare.AddComponent<AfterFrameHandler>();
  Step(1);
  EXPECT_TRUE(log.Errors().empty()) << ErrorText();
}

}  // namespace
}  // namespace tarn
