#include "platform/core/Connection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace tarn::test {
namespace {

using Heard = std::vector<std::string>;

// Records what each listener heard, by name.
struct Ear {
  Heard heard;
  auto Listener(std::string name) {
    return [this, name](int v) { heard.push_back(name + ":" + std::to_string(v)); };
  }
};

TEST(ConnectionTest, ASubscriberThatDiesIsNeverCalledAgain) {
  struct Subscriber {
    std::vector<int>* log;
    Connection connection;
  };
  Event<int> event;
  std::vector<int> log;
  auto subscriber = std::make_unique<Subscriber>(Subscriber{&log, {}});
  subscriber->connection =
      event.AddListener([s = subscriber.get()](int v) { s->log->push_back(v); });
  EXPECT_TRUE(subscriber->connection.Connected());
  event.Invoke(1);
  subscriber.reset();  // would be a use after free below if the listener stayed
  event.Invoke(2);
  EXPECT_EQ(log, (std::vector<int>{1}));
  EXPECT_EQ(event.RuntimeCount(), 0u);
}

TEST(ConnectionTest, TheEventMayDieFirst) {
  Ear ear;
  auto event = std::make_unique<Event<int>>();
  Connection connection = event->AddListener(ear.Listener("a"));
  event->Invoke(1);
  event.reset();
  EXPECT_FALSE(connection.Connected());
  connection.Disconnect();  // and the destructor: both do nothing now
  EXPECT_EQ(ear.heard, (Heard{"a:1"}));
}

TEST(ConnectionTest, ReleaseKeepsTheListenerAndItsIdStillRemovesIt) {
  Ear ear;
  Event<int> event;
  ListenerId id = 0;
  {
    Connection connection = event.AddListener(ear.Listener("kept"));
    id = connection.Release();
    EXPECT_FALSE(connection.Connected());
  }
  event.Invoke(1);
  event.RemoveListener(id);
  event.Invoke(2);
  EXPECT_EQ(ear.heard, (Heard{"kept:1"}));
  EXPECT_NE(id, 0u);
}

TEST(ConnectionTest, RemovalThroughTheEventDisconnects) {
  Ear ear;
  Event<int> event;
  Connection a = event.AddListener(ear.Listener("a"));
  Connection b = event.AddListener(ear.Listener("b"));
  event.RemoveAllListeners();
  EXPECT_FALSE(a.Connected());
  EXPECT_FALSE(b.Connected());
  // A later listener is not removed by the stale connections dying.
  Connection c = event.AddListener(ear.Listener("c"));
  a.Disconnect();
  b = Connection();
  event.Invoke(1);
  EXPECT_EQ(ear.heard, (Heard{"c:1"}));
  EXPECT_TRUE(c.Connected());
}

TEST(ConnectionTest, MovingAConnectionMovesTheLink) {
  Ear ear;
  Event<int> event;
  Connection a = event.AddListener(ear.Listener("a"));
  Connection moved(std::move(a));
  EXPECT_FALSE(a.Connected());  // NOLINT(bugprone-use-after-move): left empty on purpose
  a.Disconnect();
  EXPECT_TRUE(moved.Connected());

  // Assigning over a connection disconnects what it held.
  moved = event.AddListener(ear.Listener("b"));
  event.Invoke(1);
  EXPECT_EQ(ear.heard, (Heard{"b:1"}));
  { Connection last = std::move(moved); }
  EXPECT_EQ(event.RuntimeCount(), 0u);
}

// A listener's captures may own connections to the same event; destroying the listener
// then removes those too, whether it is removed between raises or during one.
TEST(ConnectionTest, CapturedConnectionsDisconnectWhenTheirListenerIsRemoved) {
  for (const bool duringRaise : {false, true}) {
    SCOPED_TRACE(duringRaise ? "during a raise" : "between raises");
    Ear ear;
    Event<int> event;
    auto captured = std::make_shared<Connection>(event.AddListener(ear.Listener("captured")));
    Connection owner;
    owner = event.AddListener([&, captured](int v) {
      ear.heard.push_back("owner:" + std::to_string(v));
      if (duringRaise) owner.Disconnect();
    });
    captured.reset();  // the owner's function holds the only reference now
    if (duringRaise) {
      event.Invoke(1);
    } else {
      owner.Disconnect();
    }
    EXPECT_EQ(event.RuntimeCount(), 0u);
    event.Invoke(2);
    EXPECT_EQ(ear.heard, duringRaise ? (Heard{"captured:1", "owner:1"}) : Heard{});
  }
}

TEST(ConnectionTest, MovedEventsKeepTheirListenersCopiesDoNot) {
  Ear ear;
  Event<int> original;
  Connection connection = original.AddListener(ear.Listener("a"));

  Event<int> copy(original);
  EXPECT_EQ(copy.RuntimeCount(), 0u);
  Event<int> moved(std::move(original));
  original.Invoke(1);  // NOLINT(bugprone-use-after-move): a moved-from event is empty
  copy.Invoke(2);
  moved.Invoke(3);
  EXPECT_EQ(ear.heard, (Heard{"a:3"}));
  EXPECT_TRUE(connection.Connected());

  // Copy-assigning keeps the target's own run-time listeners; move-assigning replaces them.
  Event<int> target;
  Connection own = target.AddListener(ear.Listener("own"));
  target = copy;
  EXPECT_TRUE(own.Connected());
  target = std::move(moved);
  EXPECT_FALSE(own.Connected());
  EXPECT_TRUE(connection.Connected());
  ear.heard.clear();
  target.Invoke(4);
  EXPECT_EQ(ear.heard, (Heard{"a:4"}));
  connection.Disconnect();
  EXPECT_EQ(target.RuntimeCount(), 0u);
}

// Events inside a list move when it grows; their subscribers must not be lost.
TEST(ConnectionTest, EventsInAGrowingListKeepTheirListeners) {
  Ear ear;
  std::vector<Event<int>> events(1);
  Connection connection = events[0].AddListener(ear.Listener("first"));
  for (int i = 0; i < 64; ++i) events.emplace_back();
  events[0].Invoke(1);
  // Erasing it drops its listeners rather than leaving them on the event moved into its place.
  events.erase(events.begin());
  EXPECT_FALSE(connection.Connected());
  for (auto& e : events) e.Invoke(2);
  EXPECT_EQ(ear.heard, (Heard{"first:1"}));
}

}  // namespace
}  // namespace tarn::test
