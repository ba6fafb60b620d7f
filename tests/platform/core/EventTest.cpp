/*
 * Checks how an event calls its listeners. A raise first goes through the authored ones, which
 * pair a target object with a named operation and perhaps a fixed argument, then through the
 * run-time ones added from code. The tests change the listener list in the middle of a raise, nest
 * raises and let listeners throw, then read the outcome from the call journal, the log or the
 * trace. An event that is a component's field logs failures and traces its raises, while one made
 * in a test body passes the first failure back to its raiser.
 */
#include "platform/core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/KindBuilder.h"
#include "tests/support/ProbeComponent.h"
#include "tests/support/SceneFixture.h"

namespace tarn::test {
namespace {

using Calls_ = std::vector<std::string>;

// Finds the operation by the name it was registered under. With a second overload front() would be
// an arbitrary pick, so the count is checked.
const OperationInfo& Op(std::string_view name) {
  const auto ops = ProbeComponent::StaticKind().FindOperations(name);
  EXPECT_EQ(ops.size(), 1u) << name;
  return *ops.front();
}

// A fixed argument for an authored listener, passed instead of the value the event is raised with.
std::unique_ptr<ConstantArg> IntConstant(int v) {
  auto c = std::make_unique<detail::TypedConstant<int>>();
  c->value = v;
  return c;
}

// An authored listener that subscribes a run-time listener to an event while it runs.
class EventTestSubscriber final : public Component {
  TARN_KIND(EventTestSubscriber, Component)

 public:
  // Must be set before Subscribe runs, and the event must still exist then.
  Event<int>* into = nullptr;
  std::vector<int> heard;
  // Holds the links, because a Connection that dies removes its listener.
  std::vector<Connection> connections;
  void Subscribe() {
    connections.push_back(into->AddListener([this](int v) { heard.push_back(v); }));
  }
};

// A record argument, for the float fields nested in it.
struct EventTestSpan {
  static constexpr std::string_view kRecordName = "EventTestSpan";
  static void DescribeRecord(RecordBuilder<EventTestSpan>& b) {
    b.Field("from", &EventTestSpan::from).Field("marks", &EventTestSpan::marks);
  }
  float from = 0;
  std::vector<Vector2> marks;
};

// Events of every shape a float argument can take.
class EventTestEmitter final : public Component {
  TARN_KIND(EventTestEmitter, Component)

 public:
  Event<float> onAmount;
  Event<Vector2> onPoint;
  Event<std::vector<float>> onAmounts;
  Event<EventTestSpan> onSpan;
};

}  // namespace

// Registering the operation lets a test look Subscribe up by name and author it as a listener.
TARN_DEFINE_KIND(EventTestSubscriber) {
  kind.Op<&EventTestSubscriber::Subscribe>("Subscribe");
}

// The names given here are the ones the trace records under "event".
TARN_DEFINE_KIND(EventTestEmitter) {
  kind.Field("onAmount", &EventTestEmitter::onAmount)
      .Field("onPoint", &EventTestEmitter::onPoint)
      .Field("onAmounts", &EventTestEmitter::onAmounts)
      .Field("onSpan", &EventTestEmitter::onSpan);
}

namespace {

class EventTest : public SceneFixture {
 protected:
  ProbeComponent& Probe(std::string name, Transform* parent = nullptr) {
    return Make(std::move(name), parent).AddComponent<ProbeComponent>();
  }
  // Source sits under Root so that logs and traces must show its full path, "Root/Source". Adding
  // the probes already journals calls such as Awake and OnEnable, hence the clear at the end.
  void SetUp() override {
    source = &Probe("Source", &Make("Root").GetTransform());
    t1 = &Probe("T1");
    t2 = &Probe("T2");
    Calls().Clear();
  }
  ProbeComponent* source = nullptr;
  ProbeComponent* t1 = nullptr;
  ProbeComponent* t2 = nullptr;
};

TEST_F(EventTest, AuthoredListenersRunInOrderThenRuntimeOnes) {
  source->onValue.AddAuthored(*t2, Op("Take"));
  source->onValue.AddAuthored(*t1, Op("Take"), IntConstant(7));
  // Switches T1 off in the middle of the raise, so T1.OnDisable lands between two listeners.
  source->onValue.AddAuthored(t1->GetGameObject(),
                              *GameObject::StaticKind().FindOperations("SetActive")[0], [] {
                                auto c = std::make_unique<detail::TypedConstant<bool>>();
                                c->value = false;
                                return c;
                              }());
  source->onValue.AddAuthored(*t2, Op("Ping"));  // no parameter: called bare
  Connection runtime =
      source->onValue.AddListener([this](int v) { Calls().Add("runtime:" + std::to_string(v)); });

  source->onValue.Invoke(5);
  EXPECT_EQ(Calls().calls,
            (Calls_{"T2.Take:5", "T1.Take:7", "T1.OnDisable", "T2.Ping", "runtime:5"}));
  EXPECT_FALSE(t1->GetGameObject().ActiveSelf());
}

TEST_F(EventTest, DestroyedTargetIsSkipped) {
  source->onPing.AddAuthored(*t1, Op("Ping"));
  source->onPing.AddAuthored(*t2, Op("Ping"));
  // Destruction waits for the end of the frame, which Step runs; before that T1 still answers.
  engine.Destroy(t1->GetGameObject());
  source->onPing.Invoke();  // still alive during the frame it was destroyed in
  Step();
  Calls().Clear();
  source->onPing.Invoke();
  EXPECT_EQ(Calls().calls, (Calls_{"T2.Ping"}));
}

TEST_F(EventTest, ListenersAddedOrRemovedDuringARaiseTakeEffectSafely) {
  Event<int>& e = source->onValue;
  Connection second;
  Connection added;
  // On its first call it removes a listener whose turn has not come and adds a new one. The check
  // on added keeps the second raise from adding another.
  Connection first = e.AddListener([&](int v) {
    Calls().Add("first:" + std::to_string(v));
    second.Disconnect();
    if (!added.Connected())
      added = e.AddListener([&](int w) { Calls().Add("added:" + std::to_string(w)); });
  });
  second = e.AddListener([&](int) { Calls().Add("second"); });
  // Release gives up the link but leaves the listener in place, to be removed by its id later.
  const ListenerId third = e.AddListener([&](int) { Calls().Add("third"); }).Release();

  e.Invoke(1);
  EXPECT_EQ(Calls().calls, (Calls_{"first:1", "third"}));
  EXPECT_EQ(e.RuntimeCount(), 3u);
  EXPECT_FALSE(second.Connected());
  EXPECT_TRUE(added.Connected());
  Calls().Clear();
  e.Invoke(2);
  EXPECT_EQ(Calls().calls, (Calls_{"first:2", "third", "added:2"}));

  // A listener disconnecting itself, and one removing another by id, while they run.
  Calls().Clear();
  // Declared before it is assigned so that the lambda can capture it and disconnect itself.
  Connection self;
  self = e.AddListener([&](int) {
    Calls().Add("self");
    self.Disconnect();
    e.RemoveListener(third);
  });
  // Raise 3 reaches all four, with third called before self removes it; raise 4 finds just first
  // and added.
  e.Invoke(3);
  e.Invoke(4);
  EXPECT_EQ(Calls().calls, (Calls_{"first:3", "third", "added:3", "self", "first:4", "added:4"}));
  EXPECT_EQ(e.RuntimeCount(), 2u);
}

TEST_F(EventTest, ListenerAddedByAnAuthoredOneWaitsForTheNextRaise) {
  auto& subscriber = Make("Subscriber").AddComponent<EventTestSubscriber>();
  subscriber.into = &source->onValue;
  const auto subscribe = EventTestSubscriber::StaticKind().FindOperations("Subscribe");
  ASSERT_EQ(subscribe.size(), 1u);
  source->onValue.AddAuthored(subscriber, *subscribe.front());

  // No run-time listener yet: the one added during this raise must not hear it.
  source->onValue.Invoke(1);
  EXPECT_TRUE(subscriber.heard.empty());
  EXPECT_EQ(source->onValue.RuntimeCount(), 1u);
  // Now one exists; the second one added during this raise waits as well.
  source->onValue.Invoke(2);
  // The listener from raise 1 hears 2; the one added in raise 2 does not, or heard would hold 2
  // twice.
  EXPECT_EQ(subscriber.heard, (std::vector<int>{2}));
  EXPECT_EQ(source->onValue.RuntimeCount(), 2u);
}

TEST_F(EventTest, RaisingInsideAListenerNests) {
  source->onValue.AddAuthored(*t1, Op("Take"));
  // onPing raises 1, which raises 2, which raises 3 and stops. Each inner raise finishes inside
  // the call that made it, authored listener first.
  Connection outer = source->onPing.AddListener([&] { source->onValue.Invoke(1); });
  Connection inner = source->onValue.AddListener([&](int v) {
    Calls().Add("inner:" + std::to_string(v));
    if (v < 3) source->onValue.Invoke(v + 1);
  });
  source->onPing.Invoke();
  EXPECT_EQ(Calls().calls,
            (Calls_{"T1.Take:1", "inner:1", "T1.Take:2", "inner:2", "T1.Take:3", "inner:3"}));
}

// Listeners that raise their own event again, twice each, would recurse until the stack
// runs out (and, cut at a depth alone, retry there without end): the chain is cut once,
// logged once, and the next raise runs whole again.
TEST_F(EventTest, RaisesThatNestWithoutEndAreCutOnceAndLogged) {
  int calls = 0;
  Connection twice = source->onPing.AddListener([&] {
    ++calls;
    source->onPing.Invoke();
    source->onPing.Invoke();
  });
  source->onPing.Invoke();
  // One call per level down to the limit. The second Invoke in each listener adds none, since the
  // cut also stops the raises tried while the chain unwinds.
  EXPECT_EQ(calls, EventBase::kMaxNesting);
  std::vector<LogEntry> errors;
  for (const auto& e : log.Entries())
    if (e.level == LogLevel::Error) errors.push_back(e);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].message.find("onPing: raises nest more than 200 deep"), std::string::npos)
      << errors[0].message;
  EXPECT_EQ(errors[0].object, "Root/Source");

  // With the endless listener gone, a plain raise shows that the cut did not leave the event
  // blocked.
  twice.Disconnect();
  source->onPing.AddAuthored(*t1, Op("Ping"));
  source->onPing.Invoke();
  EXPECT_EQ(Calls().calls, (Calls_{"T1.Ping"}));
}

TEST_F(EventTest, RemoveAllListenersKeepsAuthoredOnes) {
  source->onPing.AddAuthored(*t1, Op("Ping"));
  Connection runtime = source->onPing.AddListener([&] { Calls().Add("runtime"); });
  // Removes itself and after, whose turn had not come; the second raise then reaches T1 alone.
  Connection clearing = source->onPing.AddListener([&] {
    Calls().Add("clearing");
    source->onPing.RemoveAllListeners();
  });
  Connection after = source->onPing.AddListener([&] { Calls().Add("after"); });
  source->onPing.Invoke();
  source->onPing.Invoke();
  EXPECT_EQ(Calls().calls, (Calls_{"T1.Ping", "runtime", "clearing", "T1.Ping"}));
  EXPECT_EQ(source->onPing.AuthoredCount(), 1u);
  EXPECT_EQ(source->onPing.RuntimeCount(), 0u);
  EXPECT_FALSE(runtime.Connected() || clearing.Connected() || after.Connected());
}

TEST_F(EventTest, ThrowingListenersAreLoggedAndTheRestStillRun) {
  source->onPing.AddAuthored(*t1, Op("Fail"));
  source->onPing.AddAuthored(*t2, Op("Ping"));
  Connection throwing =
      source->onPing.AddListener([] { throw std::runtime_error("runtime listener failed"); });
  Connection last = source->onPing.AddListener([&] { Calls().Add("last"); });
  source->onPing.Invoke();

  EXPECT_EQ(Calls().calls, (Calls_{"T1.Fail", "T2.Ping", "last"}));
  std::vector<LogEntry> errors;
  for (const auto& e : log.Entries())
    if (e.level == LogLevel::Error) errors.push_back(e);
  ASSERT_EQ(errors.size(), 2u);
  // The authored failure is logged against its target and the run-time one against the event's
  // owner, as a lambda has no object of its own.
  EXPECT_EQ(errors[0].message, "Fail called");
  EXPECT_EQ(errors[0].object, "T1");
  EXPECT_EQ(errors[0].component, "ProbeComponent");
  EXPECT_EQ(errors[1].message, "runtime listener failed");
  EXPECT_EQ(errors[1].object, "Root/Source");
}

// An event in a record, in a list or made by code has no engine to log to.
TEST_F(EventTest, UnboundEventRunsEveryListenerThenRethrowsTheFirstFailure) {
  Event<> unbound;
  unbound.AddAuthored(*t1, Op("Fail"));
  unbound.AddAuthored(*t2, Op("Ping"));
  Connection throwing =
      unbound.AddListener([] { throw std::runtime_error("runtime listener failed"); });
  Connection last = unbound.AddListener([&] { Calls().Add("last"); });
  // Caught by hand to check which failure came through: the authored one was first, and the
  // run-time one does not replace it.
  try {
    unbound.Invoke();
    ADD_FAILURE() << "the first failure should reach the raiser";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Fail called");
  }
  EXPECT_EQ(Calls().calls, (Calls_{"T1.Fail", "T2.Ping", "last"}));
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(EventTest, AFailedUnboundRaiseEndsSoLaterChangesTakeEffect) {
  Event<int> unbound;
  Connection throwing = unbound.AddListener([](int) { throw std::runtime_error("failed"); });
  // The exception leaves Invoke in the middle of a raise. Were the event still counted as raising,
  // the changes below could be held back.
  EXPECT_THROW(unbound.Invoke(1), std::runtime_error);

  throwing.Disconnect();
  Connection added = unbound.AddListener([&](int v) { Calls().Add(std::to_string(v)); });
  EXPECT_EQ(unbound.RuntimeCount(), 1u);
  unbound.Invoke(2);
  EXPECT_EQ(Calls().calls, (Calls_{"2"}));
}

TEST_F(EventTest, RaisesAreTracedWithOwnerFieldAndArgument) {
  source->onValue.Invoke(42);
  source->onPing.Invoke();
  const auto events = TraceOf("event");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["object"], "Root/Source");
  EXPECT_EQ(events[0]["component"], "ProbeComponent");
  EXPECT_EQ(events[0]["event"], "onValue");
  EXPECT_EQ(events[0]["arg"], 42);
  EXPECT_EQ(events[1]["event"], "onPing");
  // Event<> carries no argument, so its record leaves the key out instead of writing null.
  EXPECT_FALSE(events[1].contains("arg"));
  // No Step has run yet.
  EXPECT_EQ(events[1]["frame"], 0);
}

// The trace's number rule holds for floats however deep in an argument they sit.
TEST_F(EventTest, FloatArgumentsAreTracedAsTheirShortestDecimal) {
  auto& emitter = Make("Emitter").AddComponent<EventTestEmitter>();
  emitter.onAmount.Invoke(0.3f);
  emitter.onPoint.Invoke(Vector2{540.3f, 960.1f});
  emitter.onAmounts.Invoke({0.1f, 1.0f / 3.0f, -2.5f});
  // The deepest shape: floats in a vector, in a list, in a record.
  emitter.onSpan.Invoke(EventTestSpan{0.7f, {{0.2f, 1e-7f}}});
  std::vector<std::string> args;
  for (const Json& r : TraceOf("event"))
    args.push_back(r.at("event").get<std::string>() + " " + r.at("arg").dump());
  EXPECT_EQ(args, (std::vector<std::string>{
                      "onAmount 0.3",
                      "onPoint [540.3,960.1]",
                      "onAmounts [0.1,0.33333334,-2.5]",
                      R"(onSpan {"from":0.7,"marks":[[0.2,1e-07]]})",
                  }));
}

}  // namespace
}  // namespace tarn::test
