/*
 * Runs small physics scenes step by step and checks which objects hear that a contact or zone
 * begins, goes on and ends, and where bodies come to rest. Tests place boxes and balls, call
 * Steps, then read the journal of begin and end calls together with each recorder's last record
 * and its stays counter. Stays are counted but not journalled, so a journal list can be compared
 * whole even after many steps of contact. Clearing the journal between phases makes later counts
 * start from zero. Floors made with Box have their top face at y = 0, so a ball of radius 0.5
 * rests with its centre at 0.5.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/KindBuilder.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace tarn::test {

// Takes a zone call privately; the kind below inherits it without declaring anything.
class PrivateZoneListener : public Component {
  TARN_KIND(PrivateZoneListener, Component)

 public:
  // Public although the override is private, so that a test can read how many zone begins arrived.
  int heard = 0;

 private:
  // Access is checked against the static type of the call, so a caller holding a Component
  // reference still reaches this private override.
  void OnTriggerEnter(Collider&) override { ++heard; }
};
// Stays empty on purpose: the override it inherits is the one thing that can mark this kind as a
// receiver.
class InheritedZoneListener final : public PrivateZoneListener {
  TARN_KIND(InheritedZoneListener, PrivateZoneListener)
};
TARN_DEFINE_KIND(PrivateZoneListener) {}
TARN_DEFINE_KIND(InheritedZoneListener) {}

// Turns its object's collider off as soon as a contact begins.
class LeaveOnEnter final : public Component {
  TARN_KIND(LeaveOnEnter, Component)

 protected:
  void OnCollisionEnter(const Collision&) override {
    // Looked up by base type, so it finds a BoxCollider or a SphereCollider alike. The object must
    // have one, because the pointer is used without a check. The collider goes off while the begin
    // of this very pair is still being handed out.
    GetGameObject().GetComponent<Collider>()->SetEnabled(false);
  }
};
TARN_DEFINE_KIND(LeaveOnEnter) {}

namespace {

using ContactTest = PhysicsFixture;

// The ball's lower edge starts at 0.5 and has half a unit to fall, so it meets the floor with a
// clear speed and the sign of relativeVelocity can be checked on both sides.
TEST_F(ContactTest, BallOnFloorBeginsStaysAndEndsWithRecordsForBothSides) {
  GameObject& floor = Box("floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject& ball = Ball("ball", {0, 1.0f, 0});
  Rigidbody& rb = Body(ball);
  Steps(40);
  // Comparing the whole list also proves that the begin came once and that no end slipped in while
  // the ball settled.
  EXPECT_EQ(Calls().With("ball."), (std::vector<std::string>{"ball.Enter:floor"}));
  EXPECT_EQ(Calls().With("floor."), (std::vector<std::string>{"floor.Enter:ball"}));
  auto& ballSide = *ball.GetComponent<ContactRecorder>();
  auto& floorSide = *floor.GetComponent<ContactRecorder>();
  EXPECT_GT(ballSide.stays, 5);
  // The ball's record describes the floor: static, normal up, the floor rising
  // towards the falling ball.
  EXPECT_EQ(ballSide.last.gameObject.Get(), &floor);
  EXPECT_EQ(ballSide.last.collider.Get(), floor.GetComponent<Collider>());
  // The floor has no body, so its side of the record carries a null rigidbody while the collider
  // and object are still filled in.
  EXPECT_EQ(ballSide.last.rigidbody.Get(), nullptr);
  EXPECT_GT(ballSide.last.relativeVelocity.y, 1.0f);
  ASSERT_FALSE(ballSide.last.contacts.empty());
  EXPECT_NEAR(ballSide.last.normal.y, 1.0f, 1e-3f);
  EXPECT_NEAR(ballSide.last.point.y, 0.0f, 0.05f);
  EXPECT_GT(ballSide.last.impulse.y, 0.0f);
  // The floor's record describes the ball, mirrored.
  EXPECT_EQ(floorSide.last.gameObject.Get(), &ball);
  EXPECT_EQ(floorSide.last.rigidbody.Get(), &rb);
  EXPECT_LT(floorSide.last.relativeVelocity.y, -1.0f);
  EXPECT_NEAR(floorSide.last.normal.y, -1.0f, 1e-3f);
  EXPECT_LT(floorSide.last.impulse.y, 0.0f);
  // The ball rests on the floor.
  EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.03f);

  // Moved away by code: the contact ends with an empty point list.
  ball.GetTransform().SetPosition({0, 5, 0});
  // One step is enough for the end to be noticed. The end report also replaces the recorder's last
  // record, which is why the point list read below is now the empty one.
  Steps(1);
  EXPECT_EQ(Calls().Count("ball.Exit:floor"), 1);
  EXPECT_EQ(Calls().Count("floor.Exit:ball"), 1);
  EXPECT_TRUE(ballSide.last.contacts.empty());
}

// Nothing moves by code here: only the edited field can tell the world to rebuild.
TEST_F(ContactTest, AShapeFieldEditedBetweenStepsTakesEffectAtTheNextStep) {
  GameObject& floor = Box("floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject& ball = Ball("ball", {0, 0.6f, 0});
  Body(ball);
  Steps(20);
  ASSERT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.03f);
  // The floor spans x from -5 to 5. Moving the shape's centre by 20 puts it at 15 to 25 while the
  // transform stays put, so nothing is left under the ball at x = 0.
  floor.GetComponent<BoxCollider>()->centre = {20, 0, 0};
  Steps(1);
  EXPECT_EQ(Calls().Count("ball.Exit:floor"), 1);
  Steps(20);
  EXPECT_LT(ball.GetTransform().Position().y, 0.0f);
}

// Collection remembers which pair a manifold feeds: a change of what may meet must
// end a lasting contact on both sides, and nothing of it is reported after.
TEST_F(ContactTest, AContactEndsWhenWhatMayMeetChangesMidContact) {
  // The change is a plain function pointer, which a lambda converts to only if it captures
  // nothing. The objects are therefore passed in, as each round of the loop makes new ones.
  struct Case {
    const char* name;
    void (*change)(GameObject& ball, GameObject& floor, Engine& e);
    bool zoneBegins;
  };
  const Case cases[] = {
      {"layers apart",
       [](GameObject& ball, GameObject&, Engine& e) {
         // Only the ball changes layer. The floor keeps its own, so the pair becomes 0 against 9,
         // which has just been switched off.
         e.Physics().SetLayersCollide(0, 9, false);
         ball.SetLayer(9);
       },
       false},
      {"kinematic on static",
       [](GameObject& ball, GameObject&, Engine&) {
         // A kinematic body against a collider without a body is a pair that reports nothing, as
         // the kinematic-static row of PairRuleTest also states.
         ball.GetComponent<Rigidbody>()->SetKinematic(true);
       },
       false},
      {"floor turned zone",
       [](GameObject&, GameObject& floor, Engine&) {
         // The shapes still overlap and the ball is still dynamic, so the same pair goes on as a
         // zone: the contact has to end and a zone has to begin.
         floor.GetComponent<Collider>()->SetTrigger(true);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& floor = Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject& ball = Ball("ball", {0, 0.6f, 0});
    Body(ball);
    Steps(30);
    ASSERT_EQ(Calls().Count("ball.Enter:floor"), 1);
    Calls().Clear();
    c.change(ball, floor, engine);
    Steps(3);
    // Read only after three steps, when the end has been told, so that growth over the next five
    // could only come from a contact still reported.
    const int stays = ball.GetComponent<ContactRecorder>()->stays;
    Steps(5);
    std::vector<std::string> ballHears = {"ball.Exit:floor"};
    std::vector<std::string> floorHears = {"floor.Exit:ball"};
    // A zone raises the stays counter too, so the check that it stands still fits only the cases
    // where no zone begins.
    if (c.zoneBegins) {
      ballHears.push_back("ball.TriggerEnter:floor");
      floorHears.push_back("floor.TriggerEnter:ball");
    } else {
      EXPECT_EQ(ball.GetComponent<ContactRecorder>()->stays, stays);
    }
    // The lists are compared in order: the end of the contact must come before the begin of the
    // zone.
    EXPECT_EQ(Calls().With("ball."), ballHears);
    EXPECT_EQ(Calls().With("floor."), floorHears);
    engine.Destroy(floor);
    engine.Destroy(ball);
    // The engine is shared by all rounds, so the layer rule is put back. The step and the clear
    // that follow keep whatever the removal reports out of the next round's counts.
    engine.Physics().SetLayersCollide(0, 9, true);
    Steps(1);
    Calls().Clear();
  }
}

TEST_F(ContactTest, ColliderOnChildReportsToItsObjectAndItsBodysObject) {
  Box("floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject& root = Make("root");
  root.GetTransform().SetPosition({0, 1, 0});
  root.AddComponent<ContactRecorder>();
  Body(root);
  // Root has no collider of its own, so anything it hears must come through the foot. The foot's
  // lowest point is at 0.5 - 0.5 = 0, touching the floor from the start.
  GameObject& foot = Ball("foot", {0, 0.5f, 0});
  foot.GetTransform().SetParent(&root.GetTransform());
  Steps(30);
  EXPECT_EQ(Calls().Count("root.Enter:floor"), 1);
  EXPECT_EQ(Calls().Count("foot.Enter:floor"), 1);
  // The floor sees the body's object as the other one.
  EXPECT_EQ(Calls().Count("floor.Enter:root"), 1);
  EXPECT_EQ(foot.GetComponent<Collider>()->AttachedRigidbody(), root.GetComponent<Rigidbody>());
}

TEST_F(ContactTest, AColliderMovedToAnotherBodyMidContactReportsAsThatBodys) {
  // Without gravity neither body falls. That matters for the second one, which has no collider
  // until the foot is handed over and would otherwise drop away.
  engine.Physics().SetGravity({});
  GameObject& floor = Box("floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject& first = Make("first");
  GameObject& second = Make("second");
  auto& firstSide = first.AddComponent<ContactRecorder>();
  auto& secondSide = second.AddComponent<ContactRecorder>();
  Body(first);
  Rigidbody& next = Body(second);
  GameObject& foot = Ball("foot", {0, 0.5f, 0});
  foot.GetTransform().SetParent(&first.GetTransform());
  Steps(3);
  auto& floorSide = *floor.GetComponent<ContactRecorder>();
  ASSERT_EQ(floorSide.last.gameObject.Get(), &first);
  // Taken before the change of parent. The first body's counter must still have this value at the
  // end, which shows that its stays stopped at once.
  const int firstStays = firstSide.stays;
  EXPECT_GT(firstStays, 0);

  // The contact goes on; from the next step it belongs to the other body.
  foot.GetTransform().SetParent(&second.GetTransform());
  Steps(3);
  // The two colliders never part, so no end is told. Only the owner named in the floor's record
  // changes, and ongoing reports refresh that record.
  EXPECT_EQ(Calls().Count("floor.Exit:first"), 0);
  EXPECT_EQ(floorSide.last.gameObject.Get(), &second);
  EXPECT_EQ(floorSide.last.rigidbody.Get(), &next);
  EXPECT_EQ(firstSide.stays, firstStays);
  EXPECT_GT(secondSide.stays, 0);
}

struct PairCase {
  const char* name;
  int aBody;  // 0 none, 1 kinematic, 2 dynamic
  bool aTrigger;
  int bBody;
  bool bTrigger;
  bool reports;
};

// Joins the scene helpers with gtest's parameter access, so each row below runs as its own test in
// a new scene.
class PairRuleTest : public PhysicsFixture, public ::testing::WithParamInterface<PairCase> {};

TEST_P(PairRuleTest, ReportsOnlyWhereTheRuleAllows) {
  const PairCase& c = GetParam();
  engine.Physics().SetGravity({});
  // Unit cubes half a unit apart: a spans x from -0.5 to 0.5 and b from 0 to 1. They overlap from
  // the first step, so a missing report can only come from the rule.
  GameObject& a = Box("a", {0, 0, 0});
  GameObject& b = Box("b", {0.5f, 0, 0});
  a.GetComponent<Collider>()->SetTrigger(c.aTrigger);
  b.GetComponent<Collider>()->SetTrigger(c.bTrigger);
  // Zero adds no body at all, which is what makes a collider static here. One passes true for
  // kinematic, two passes false.
  if (c.aBody > 0) Body(a, c.aBody == 1);
  if (c.bBody > 0) Body(b, c.bBody == 1);
  Steps(2);
  // One trigger is enough to turn the pair into a zone, so the call to look for depends on both
  // flags.
  const bool zone = c.aTrigger || c.bTrigger;
  const std::string enter = zone ? "TriggerEnter" : "Enter";
  EXPECT_EQ(Calls().Count("a." + enter + ":b"), c.reports ? 1 : 0) << c.name;
  EXPECT_EQ(Calls().Count("b." + enter + ":a"), c.reports ? 1 : 0) << c.name;
}

// The rows spell out the rule: a contact needs at least one dynamic body, while a zone needs just
// one body of either sort. So kinematic against static is silent as a contact but reported as soon
// as one side is a trigger.
INSTANTIATE_TEST_SUITE_P(
    Cases, PairRuleTest,
    ::testing::Values(PairCase{"static-static", 0, false, 0, false, false},
                      PairCase{"kinematic-static", 1, false, 0, false, false},
                      PairCase{"kinematic-kinematic", 1, false, 1, false, false},
                      PairCase{"dynamic-static", 2, false, 0, false, true},
                      PairCase{"dynamic-kinematic", 2, false, 1, false, true},
                      PairCase{"zone static-static", 0, true, 0, false, false},
                      PairCase{"zone static-kinematic", 0, true, 1, false, true},
                      PairCase{"zone kinematic-static", 1, true, 0, false, true},
                      PairCase{"zone dynamic-static", 2, false, 0, true, true}),
    [](const auto& param) {
      // Spaces and hyphens are not accepted in gtest names, so "zone static-static" becomes
      // "zone_static_static".
      std::string n = param.param.name;
      for (char& ch : n)
        if (ch == ' ' || ch == '-') ch = '_';
      return n;
    });

TEST_F(ContactTest, ZoneReportsEnterStayExitToBothSidesWithTheOtherCollider) {
  engine.Physics().SetGravity({});
  GameObject& zone = Box("zone", {0, 0, 0}, {2, 2, 2});
  zone.GetComponent<Collider>()->SetTrigger(true);
  GameObject& mover = Ball("mover", {-5, 0, 0});
  // The zone itself has no body, so this kinematic one is what allows the pair to report.
  Body(mover, true);
  Steps(2);
  EXPECT_TRUE(Calls().calls.empty());
  mover.GetTransform().SetPosition({0, 0, 0});
  Steps(3);
  EXPECT_EQ(Calls().calls,
            (std::vector<std::string>{"zone.TriggerEnter:mover", "mover.TriggerEnter:zone"}));
  // Of the three steps the first tells the begin, which leaves two for stays.
  EXPECT_GE(zone.GetComponent<ContactRecorder>()->stays, 2);
  mover.GetTransform().SetPosition({5, 0, 0});
  Steps(1);
  EXPECT_EQ(Calls().Count("zone.TriggerExit:mover"), 1);
  EXPECT_EQ(Calls().Count("mover.TriggerExit:zone"), 1);
}

// Reports go only to kinds that take them, found from the class at registration: an
// override inherited, even a private one, must still count.
TEST_F(ContactTest, ReportsReachKindsThatInheritTheirCalls) {
  EXPECT_EQ(Transform::StaticKind().Lifecycle() & kOverridesPhysicsCalls, 0u);
  EXPECT_EQ(Rigidbody::StaticKind().Lifecycle() & kOverridesPhysicsCalls, 0u);
  // The class declares no call itself. The flag must come from the base's private override, or the
  // engine would pass the kind over.
  EXPECT_NE(InheritedZoneListener::StaticKind().Lifecycle() & kOverridesPhysicsCalls, 0u);
  engine.Physics().SetGravity({});
  GameObject& zone = Box("zone", {0, 0, 0}, {2, 2, 2});
  zone.GetComponent<Collider>()->SetTrigger(true);
  auto& inherited = zone.AddComponent<InheritedZoneListener>();
  GameObject& mover = Ball("mover", {0, 0, 0});
  Body(mover, true);
  Steps(2);
  // Two steps of overlap still give one begin.
  EXPECT_EQ(inherited.heard, 1);
  EXPECT_EQ(Calls().Count("zone.TriggerEnter:mover"), 1);
}

// A scene torn down as a whole ends its contacts and zones with no report: its objects
// leave together. Only an object kept across an unload hears that its contact ended.
TEST_F(ContactTest, ATornDownSceneHearsNoEndOfItsContactsOrZones) {
  // Stands on the floor and inside the zone, three units away from the ball, so it has one contact
  // and one zone to lose.
  GameObject& kept = Box("kept", {3, 0.5f, 0});
  Body(kept);
  engine.DontDestroyOnLoad(kept);
  auto exits = [&] {
    std::vector<std::string> out;
    // Searching for "Exit" catches TriggerExit as well, so both sorts of end are collected.
    for (const std::string& call : Calls().calls)
      if (call.find("Exit") != std::string::npos) out.push_back(call);
    return out;
  };
  // The unload goes first because the kept object and the engine must live on for the second
  // round. No step runs between the rounds, so kept has not moved when the new floor arrives.
  for (const bool shutdown : {false, true}) {
    SCOPED_TRACE(shutdown ? "shutdown" : "unload");
    Calls().Clear();
    Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    Box("zone", {0, 0.5f, 0}, {10, 1, 10}).GetComponent<Collider>()->SetTrigger(true);
    Body(Box("ball", {0, 0.5f, 0}));
    Steps(3);
    ASSERT_EQ(Calls().Count("ball.Enter:floor"), 1);
    ASSERT_EQ(Calls().Count("ball.TriggerEnter:zone"), 1);
    ASSERT_EQ(Calls().Count("kept.Enter:floor"), 1);
    if (shutdown)
      engine.Shutdown();
    else
      engine.UnloadScene();
    const std::vector<std::string> survivorHears = {"kept.Exit:floor", "kept.TriggerExit:zone"};
    // After the unload the list holds kept's two ends and nothing from the ball, floor or zone.
    // After the shutdown it must be empty, since kept goes too.
    EXPECT_EQ(exits(), shutdown ? std::vector<std::string>{} : survivorHears);
  }
}

// The three ways a collider can drop out of the simulation. Each LeaveTest runs once per value and
// expects the same reports.
enum class Leave { Destroy, Deactivate, Disable };

class LeaveTest : public PhysicsFixture, public ::testing::WithParamInterface<Leave> {
 protected:
  // The method shares its name with the enum. Leave::Destroy still finds the enum, because lookup
  // of a name before :: ignores functions.
  void Leave(GameObject& go) {
    switch (GetParam()) {
      case Leave::Destroy:
        engine.Destroy(go);
        break;
      case Leave::Deactivate:
        go.SetActive(false);
        break;
      case Leave::Disable:
        go.GetComponent<Collider>()->SetEnabled(false);
        break;
    }
  }
};

TEST_P(LeaveTest, ContactsAndZonesOfALeavingColliderEndForTheSurvivorsOnly) {
  GameObject& floor = Box("floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject& zone = Box("zone", {0, 0.5f, 0}, {3, 3, 3});
  zone.GetComponent<Collider>()->SetTrigger(true);
  GameObject& ball = Ball("ball", {0, 0.5f, 0});
  Body(ball);
  Steps(3);
  ASSERT_EQ(Calls().Count("floor.Enter:ball"), 1) << ErrorText();
  ASSERT_EQ(Calls().Count("zone.TriggerEnter:ball"), 1);
  Calls().Clear();
  Leave(ball);
  Steps(3);
  EXPECT_EQ(Calls().Count("floor.Exit:ball"), 1);
  EXPECT_EQ(Calls().Count("zone.TriggerExit:ball"), 1);
  // With Deactivate and Disable the ball object still exists, yet it is told nothing either: the
  // side that leaves hears no end.
  EXPECT_TRUE(Calls().With("ball.").empty());
  // Nothing more reaches the survivors.
  const int floorStays = floor.GetComponent<ContactRecorder>()->stays;
  Steps(2);
  EXPECT_EQ(floor.GetComponent<ContactRecorder>()->stays, floorStays);
  // The two ends checked above are the whole journal, so floor and zone hear them once and nothing
  // else follows.
  EXPECT_EQ(Calls().calls.size(), 2u);
}

// The body's object heard the begin of its child collider's pair and stays: it hears the
// end too, though the collider's own object hears nothing more.
TEST_P(LeaveTest, ABodysObjectHearsTheEndOfAChildCollidersContact) {
  Box("floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject& root = Ball("root", {0, 0.5f, 0});
  Body(root);
  GameObject& kid = Box("kid", {1, 0.25f, 0}, {0.5f, 0.5f, 0.5f}, &root.GetTransform());
  Steps(3);
  // Two begins for root: one for its own sphere, one for the kid's box, whose underside is at 0.25
  // - 0.25 = 0.
  ASSERT_EQ(Calls().Count("root.Enter:floor"), 2) << ErrorText();
  ASSERT_EQ(Calls().Count("kid.Enter:floor"), 1);
  Calls().Clear();
  Leave(kid);
  Steps(1);
  EXPECT_EQ(Calls().Count("root.Exit:floor"), 1);
  EXPECT_EQ(Calls().Count("floor.Exit:root"), 1);
  EXPECT_TRUE(Calls().With("kid.").empty());
  // The body's own pair goes on.
  const int stays = root.GetComponent<ContactRecorder>()->stays;
  // Further steps must add stays but no second end, which shows that only the kid's pair was taken
  // away.
  Steps(2);
  EXPECT_EQ(Calls().Count("root.Exit:floor"), 1);
  EXPECT_GT(root.GetComponent<ContactRecorder>()->stays, stays);
}

// Bullet puts a body to sleep after some two seconds at rest; what held it going must
// wake it, however it goes.
TEST_P(LeaveTest, ABodyAsleepOnALeavingColliderFalls) {
  GameObject& floor = Box("floor", {0, -0.5f, 0}, {4, 1, 4});
  // Catches the ball after the fall: its top is at -5.5 + 0.5 = -5, so the ball comes to rest at
  // -4.5.
  Box("low", {0, -5.5f, 0}, {20, 1, 20});
  GameObject& ball = Ball("ball", {0, 0.5f, 0});
  Body(ball);
  Steps(200);
  ASSERT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.03f);
  Leave(floor);
  Steps(60);
  EXPECT_NEAR(ball.GetTransform().Position().y, -4.5f, 0.05f);
}

// Three tests times three values give nine runs. Without a name function gtest numbers them 0 to 2
// in this order.
INSTANTIATE_TEST_SUITE_P(Ways, LeaveTest,
                         ::testing::Values(Leave::Destroy, Leave::Deactivate, Leave::Disable));

// The floor's receiver ends the pair before the ball heard of its begin: the ball hears
// neither the begin nor an end.
TEST_F(ContactTest, APairEndedWhileItsBeginIsToldEndsOnlyForThoseWhoHeardIt) {
  GameObject& floor = Box("floor", {0, -0.5f, 0}, {10, 1, 10});
  // Added next to the recorder that Box already placed, so the floor both logs the begin and ends
  // the pair.
  floor.AddComponent<LeaveOnEnter>();
  GameObject& ball = Ball("ball", {0, 0.6f, 0});
  Body(ball);
  Steps(10);
  ASSERT_EQ(Calls().Count("floor.Enter:ball"), 1) << ErrorText();
  EXPECT_TRUE(Calls().With("ball.").empty());
}

TEST_F(ContactTest, ABodyAsleepOnAStaticColliderMovedAwayFalls) {
  GameObject& floor = Box("floor", {0, -0.5f, 0}, {4, 1, 4});
  Box("low", {0, -5.5f, 0}, {20, 1, 20});
  GameObject& ball = Ball("ball", {0, 0.5f, 0});
  Body(ball);
  Steps(200);
  // The floor, 4 wide, now spans x from 8 to 12. It has no body, so the sleeping ball must be
  // woken by the move of a static collider.
  floor.GetTransform().SetPosition({10, -0.5f, 0});
  Steps(60);
  EXPECT_NEAR(ball.GetTransform().Position().y, -4.5f, 0.05f);
}

// Layers 8 and 9 do not collide; the floor is on 9. Each collider of one body meets the
// floor by its own layer: the body rests on the one whose layer collides.
TEST_F(ContactTest, TheCollidersOfOneBodyMeetByTheirOwnLayers) {
  struct Case {
    int bodyLayer;
    int footLayer;
    float restsAt;  // the body's height: on its own sphere 0.5, on the foot 0.8
  };
  // The foot sits 0.6 below the body's centre with radius 0.2. If it collides, the body stops at
  // 0.6 + 0.2 = 0.8. If only the body's own sphere does, the body stops at 0.5 and the foot hangs
  // into the floor.
  for (const Case c : {Case{0, 8, 0.5f}, Case{8, 0, 0.8f}}) {
    SCOPED_TRACE(c.bodyLayer);
    engine.Physics().SetLayersCollide(8, 9, false);
    GameObject& floor = Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    floor.SetLayer(9);
    GameObject& root = Ball("root", {0, 1.5f, 0});
    root.SetLayer(c.bodyLayer);
    Body(root);
    GameObject& foot = Ball("foot", {0, 0.9f, 0}, 0.2f);
    foot.GetTransform().SetParent(&root.GetTransform());
    foot.SetLayer(c.footLayer);
    Steps(80);
    EXPECT_NEAR(root.GetTransform().Position().y, c.restsAt, 0.03f);
    // Root hears one begin in both rounds, through its own sphere in the first and through the
    // foot in the second.
    EXPECT_EQ(Calls().Count("root.Enter:floor"), 1);
    EXPECT_EQ(Calls().Count("foot.Enter:floor"), c.footLayer == 0 ? 1 : 0);
    engine.Destroy(floor);
    engine.Destroy(root);
    Steps(1);
    Calls().Clear();
  }
}

TEST_F(ContactTest, SceneRunsTheSameTwice) {
  auto run = [](Engine& e) {
    e.Physics();
    GameObject& floor = e.CreateObject("floor");
    floor.AddComponent<BoxCollider>().size = {20, 1, 20};
    std::vector<Transform*> boxes;
    for (int i = 0; i < 20; ++i) {
      GameObject& box = e.CreateObject("box");
      // Each box is shifted sideways, so the stack is uneven: box 4 starts at x 0.3, y 5.4, z 0.4.
      box.GetTransform().SetPosition({0.3f * static_cast<float>(i % 3),
                                      1.0f + 1.1f * static_cast<float>(i),
                                      0.1f * static_cast<float>(i)});
      box.AddComponent<BoxCollider>();
      box.AddComponent<Rigidbody>();
      boxes.push_back(&box.GetTransform());
    }
    for (int f = 0; f < 120; ++f) e.Frame(0.02f);
    std::vector<float> out;
    for (Transform* t : boxes) {
      const Vector3 p = t->Position();
      out.insert(out.end(), {p.x, p.y, p.z});
    }
    return out;
  };
  Engine first;
  Engine second;
  // The floats are compared exactly, without tolerance, so any difference in the order of work
  // between the two engines would show.
  EXPECT_EQ(run(first), run(second));
}

TEST_F(ContactTest, CurrentContactsHoldTheLastStepsPointsOfContactsNotZones) {
  Box("floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject& ball = Ball("ball", {0, 1.0f, 0});
  Body(ball);
  GameObject& zone = Box("zone", {3, 0.5f, 0});
  zone.GetComponent<Collider>()->SetTrigger(true);
  // Gives the zone a live overlap at x = 3. Its points, if wrongly listed, would fail the check
  // that x lies near 0.
  Body(Ball("visitor", {3, 0.5f, 0}), true);
  Steps(40);
  const std::vector<ContactPoint> points = engine.Physics().CurrentContacts();
  ASSERT_FALSE(points.empty());
  for (const ContactPoint& p : points) {
    EXPECT_NEAR(p.point.x, 0.0f, 0.1f);  // the ball's, none of the zone's
    EXPECT_NEAR(p.point.y, 0.0f, 0.05f);
  }
  ball.GetTransform().SetPosition({0, 5, 0});
  Steps(1);
  EXPECT_TRUE(engine.Physics().CurrentContacts().empty());
}

}  // namespace
}  // namespace tarn::test
