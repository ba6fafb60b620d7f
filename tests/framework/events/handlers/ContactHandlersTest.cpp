#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/events/handlers/OnContactEnterHandler.h"
#include "framework/events/handlers/OnContactExitHandler.h"
#include "framework/events/handlers/OnContactStayHandler.h"
#include "framework/events/handlers/OnZoneEnterHandler.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace tarn::test {
namespace {

using Names = std::vector<std::string>;

// A floor with every contact handler, and two balls that land on it two steps apart and
// are then lifted off again, one after the other.
class ContactHandlersTest : public PhysicsFixture {
 protected:
  void SetUp() override {
    floor = &Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    enter = &floor->AddComponent<OnContactEnterHandler>();
    stay = &floor->AddComponent<OnContactStayHandler>();
    exit = &floor->AddComponent<OnContactExitHandler>();
    keep.push_back(enter->onContactEnter.AddListener(Record("enter")));
    keep.push_back(stay->onContactStay.AddListener(Record("stay")));
    keep.push_back(exit->onContactExit.AddListener(Record("exit")));
    for (auto [name, x] : {std::pair{"left", -2.0f}, std::pair{"right", 2.0f}}) {
      GameObject& ball = Ball(name, {x, 0.5f, 0});
      Body(ball).SetUseGravity(false);
      balls.push_back(&ball);
    }
  }
  std::function<void(const Collision&)> Record(std::string what) {
    return [this, what](const Collision& c) {
      heard.push_back(what + ":" + (c.gameObject ? c.gameObject->Name() : "?"));
    };
  }
  Names Heard(std::string_view what) const {
    Names out;
    for (const auto& h : heard)
      if (h.starts_with(what)) out.push_back(h);
    return out;
  }
  // Each ball touches for a few steps, the second while the first still does.
  void Play() {
    Steps(3);
    balls[0]->GetTransform().SetPosition({-2, 5, 0});
    Steps(2);
    balls[1]->GetTransform().SetPosition({2, 5, 0});
    Steps(2);
  }

  GameObject* floor = nullptr;
  OnContactEnterHandler* enter = nullptr;
  OnContactStayHandler* stay = nullptr;
  OnContactExitHandler* exit = nullptr;
  std::vector<GameObject*> balls;
  std::vector<Connection> keep;
  Names heard;
};

TEST_F(ContactHandlersTest, EveryOccurrenceRaisesWithItsOwnRecord) {
  Play();
  EXPECT_EQ(Heard("enter"), (Names{"enter:left", "enter:right"}));
  EXPECT_EQ(Heard("exit"), (Names{"exit:left", "exit:right"}));
  EXPECT_GT(Heard("stay").size(), 4u);
}

// With triggerOnce only the first occurrence of each kind raises; each handler keeps
// its own flag, so the first stay and the first exit still raise after an enter.
TEST_F(ContactHandlersTest, TriggerOnceRaisesOnlyTheFirstOfEachKind) {
  enter->triggerOnce = stay->triggerOnce = exit->triggerOnce = true;
  Play();
  EXPECT_EQ(Heard("enter"), (Names{"enter:left"}));
  EXPECT_EQ(Heard("stay").size(), 1u);
  EXPECT_EQ(Heard("exit"), (Names{"exit:left"}));
}

// The flag is set by every raise, so switching triggerOnce on after one suppresses the
// rest; switching it off again lets every occurrence through.
TEST_F(ContactHandlersTest, TriggerOnceSwitchedOnAfterARaiseSuppressesTheRest) {
  Steps(2);
  ASSERT_EQ(Heard("enter").size(), 2u);
  ASSERT_FALSE(Heard("stay").empty());
  exit->triggerOnce = true;  // no exit has been raised yet: the first still goes
  stay->triggerOnce = true;  // stays have been raised: none from now on
  heard.clear();
  Play();
  EXPECT_EQ(Heard("stay"), Names{});
  EXPECT_EQ(Heard("exit"), (Names{"exit:left"}));
  exit->triggerOnce = false;
  balls[0]->GetTransform().SetPosition({-2, 0.5f, 0});
  Steps(2);
  balls[0]->GetTransform().SetPosition({-2, 5, 0});
  Steps(1);
  EXPECT_EQ(Heard("exit"), (Names{"exit:left", "exit:left"}));
}

// A zone raises with the collider that entered, once per entry, or only the first time.
TEST_F(ContactHandlersTest, ZoneEnterRaisesWithTheEnteringCollider) {
  for (bool once : {false, true}) {
    SCOPED_TRACE(once ? "triggerOnce" : "every entry");
    GameObject& zone = Box(once ? "zone once" : "zone", {0, 10, 0}, {2, 2, 2});
    zone.GetComponent<BoxCollider>()->SetTrigger(true);
    auto& handler = zone.AddComponent<OnZoneEnterHandler>();
    handler.triggerOnce = once;
    std::vector<Collider*> entered;
    Connection c = handler.onZoneEnter.AddListener([&](Collider* o) { entered.push_back(o); });
    for (int round = 0; round < 2; ++round) {
      balls[0]->GetTransform().SetPosition({0, 10, 0});
      Steps(2);
      balls[0]->GetTransform().SetPosition({-2, 5, 0});
      Steps(2);
    }
    const auto expected = std::vector<Collider*>(once ? 1 : 2, balls[0]->GetComponent<Collider>());
    EXPECT_EQ(entered, expected);
    engine.Destroy(zone);
    Steps(1);
  }
}

// The collider that enters a zone hears it too: a handler on its object raises with the
// zone's collider.
TEST_F(ContactHandlersTest, ZoneEnterRaisesOnTheEnteringObjectToo) {
  GameObject& zone = Box("zone", {0, 10, 0}, {2, 2, 2});
  zone.GetComponent<BoxCollider>()->SetTrigger(true);
  std::vector<std::string> entered;
  const auto listen = [&](GameObject& on) {
    auto& handler = on.AddComponent<OnZoneEnterHandler>();
    keep.push_back(handler.onZoneEnter.AddListener([&entered, &on](Collider* o) {
      entered.push_back(on.Name() + ":" + o->GetGameObject().Name());
    }));
  };
  listen(zone);
  listen(*balls[0]);
  balls[0]->GetTransform().SetPosition({0, 10, 0});
  Steps(2);
  std::sort(entered.begin(), entered.end());
  EXPECT_EQ(entered, (std::vector<std::string>{"left:zone", "zone:left"}));
}

}  // namespace
}  // namespace tarn::test
