/*
 * Raises combat events on a test component and checks what the listeners receive and what the
 * engine's trace records. The fixture keeps the argument of each trace line in args_, while the
 * sink component gathers swipes through a wired operation, so one Invoke can be checked at both
 * ends. The trace writes an enum value by its member's name, or as a number when no member has it.
 * The enum tables are checked apart from this, without an engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/enums/HitType.h"
#include "combat/enums/PlayerState.h"
#include "combat/enums/SwipeDirection.h"
#include "combat/events/BoolEvent.h"
#include "combat/events/FloatEvent.h"
#include "combat/events/HitTypeEvent.h"
#include "combat/events/PlayerStateEvent.h"
#include "combat/events/SwipeDirectionEvent.h"
#include "platform/core/Engine.h"
#include "platform/core/KindBuilder.h"

namespace tarn {

class CombatEventTestSource final : public Component {
  TARN_KIND(CombatEventTestSource, Component)

 public:
  SwipeDirectionEvent onSwipe;
  PlayerStateEvent onState;
  HitTypeEvent onHit;
  BoolEvent onToggle;
  FloatEvent onAmount;
};
TARN_DEFINE_KIND(CombatEventTestSource) {
  kind.Field("onSwipe", &CombatEventTestSource::onSwipe)
      .Field("onState", &CombatEventTestSource::onState)
      .Field("onHit", &CombatEventTestSource::onHit)
      .Field("onToggle", &CombatEventTestSource::onToggle)
      .Field("onAmount", &CombatEventTestSource::onAmount);
}

class CombatEventTestSink final : public Component {
  TARN_KIND(CombatEventTestSink, Component)

 public:
  std::vector<SwipeDirection> swipes;
  void Swipe(SwipeDirection d) { swipes.push_back(d); }
};
// Registering Swipe as an operation is what lets the fixture find it by name and wire it as an
// authored listener.
TARN_DEFINE_KIND(CombatEventTestSink) {
  kind.Op<&CombatEventTestSink::Swipe>("Swipe");
}

namespace {

class CombatEventsTest : public ::testing::Test {
 protected:
  // The trace sink is set before any test raises an event, so args_ starts with the first one.
  // Only onSwipe gets an authored listener; the other events are raised with none.
  CombatEventsTest() {
    engine_.GetTrace().SetSink([this](const std::string& line) { args_.push_back(Arg(line)); });
    GameObject& o = engine_.CreateObject("Input");
    source_ = &o.AddComponent<CombatEventTestSource>();
    sink_ = &o.AddComponent<CombatEventTestSink>();
    source_->onSwipe.AddAuthored(*sink_, *sink_->GetKind().FindOperations("Swipe")[0]);
  }
  // `at` throws when a line has no "arg", so a trace line of another shape fails the test instead
  // of being skipped.
  static Json Arg(const std::string& line) { return Json::parse(line).at("arg"); }

  Engine engine_;
  std::vector<Json> args_;
  CombatEventTestSource* source_ = nullptr;
  CombatEventTestSink* sink_ = nullptr;
};

// The members of SwipeDirection run from 0 to 3, so 7 names none. It must still reach the authored
// and the runtime listener as 7, in the order raised, and is traced as the number 7 where Left is
// traced as "Left".
TEST_F(CombatEventsTest, ValuesOutsideTheMembersPassUnchanged) {
  std::vector<SwipeDirection> runtime;
  Connection listening =
      source_->onSwipe.AddListener([&](const SwipeDirection& d) { runtime.push_back(d); });
  source_->onSwipe.Invoke(static_cast<SwipeDirection>(7));
  source_->onSwipe.Invoke(SwipeDirection::Left);

  const std::vector<SwipeDirection> expected = {static_cast<SwipeDirection>(7),
                                                SwipeDirection::Left};
  EXPECT_EQ(sink_->swipes, expected);
  EXPECT_EQ(runtime, expected);
  EXPECT_EQ(args_, (std::vector<Json>{7, "Left"}));
}

TEST_F(CombatEventsTest, EachEventTracesItsArgument) {
  source_->onState.Invoke(PlayerState::MeleeFight);
  source_->onState.Invoke(static_cast<PlayerState>(-1));
  source_->onHit.Invoke(HitType::FATALITY2);
  source_->onToggle.Invoke(true);
  source_->onAmount.Invoke(0.5f);
  // The number -1 keeps its sign in the trace. 0.5 is exact in binary, so the float compares equal
  // to the double here; a value such as 0.1 would not.
  EXPECT_EQ(args_, (std::vector<Json>{"MeleeFight", -1, "FATALITY2", true, 0.5}));
}

TEST(CombatEnumsTest, MembersHaveTheirNumbers) {
  struct Case {
    std::string_view name;
    int value;
  };
  // `members` is generic because the tables belong to different enums. The size check comes first
  // so that members[i] stays in range; a failed ASSERT leaves only this lambda, and the enums
  // after it are still checked.
  auto check = [](auto members, std::initializer_list<Case> cases) {
    ASSERT_EQ(members.size(), cases.size());
    size_t i = 0;
    for (const Case& c : cases) {
      EXPECT_EQ(members[i].first, c.name);
      EXPECT_EQ(static_cast<int>(members[i].second), c.value) << c.name;
      ++i;
    }
  };
  check(EnumTraits<PlayerState>::kMembers,
        {{"Idle", 0}, {"Run", 1}, {"MeleeFight", 2}, {"RangeFight", 3}, {"Jump", 4}, {"Die", 5}});
  check(EnumTraits<SwipeDirection>::kMembers, {{"Up", 0}, {"Right", 1}, {"Down", 2}, {"Left", 3}});
  check(EnumTraits<HitType>::kMembers, {{"LEFT_PUNCH", 0},
                                        {"RIGHT_PUNCH", 1},
                                        {"RIGHT_KICK", 2},
                                        {"FATALITY1", 3},
                                        {"FATALITY2", 4},
                                        {"FATALITY3", 5}});
  EXPECT_EQ(CombatEventTestSource::StaticKind().FindField("onSwipe")->TypeName(),
            "event of SwipeDirection");
}

}  // namespace
}  // namespace tarn
