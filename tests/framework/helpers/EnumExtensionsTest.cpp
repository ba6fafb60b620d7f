/*
 * Checks that stepping forward and back through an enum follows its registered member list, wraps
 * at both ends and rejects values outside the list. One enum comes from the game code; the other
 * is declared here with shuffled numbers.
 */
#include "framework/helpers/EnumExtensions.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "combat/enums/SwipeDirection.h"

namespace tarn {
namespace {

// Declared order differs from numeric order: stepping follows the member list.
enum class EnumExtTestPhase : int { B = 5, A = 1, C = 9 };
TARN_ENUM(EnumExtTestPhase, {"B", EnumExtTestPhase::B}, {"A", EnumExtTestPhase::A},
          {"C", EnumExtTestPhase::C});

TEST(EnumExtensionsTest, StepsThroughMembersAndWraps) {
  struct Case {
    SwipeDirection from, next, prev;
  };
  const Case cases[] = {
      {SwipeDirection::Up, SwipeDirection::Right, SwipeDirection::Left},
      {SwipeDirection::Right, SwipeDirection::Down, SwipeDirection::Up},
      {SwipeDirection::Left, SwipeDirection::Up, SwipeDirection::Down},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EnumExtensions::Next(c.from), c.next) << static_cast<int>(c.from);
    EXPECT_EQ(EnumExtensions::Prev(c.from), c.prev) << static_cast<int>(c.from);
  }
}

TEST(EnumExtensionsTest, FollowsDeclaredOrderNotNumbers) {
  // By number the members run A=1, B=5, C=9, so a numeric step from B would give C. The registered
  // list B, A, C gives A.
  EXPECT_EQ(EnumExtensions::Next(EnumExtTestPhase::B), EnumExtTestPhase::A);
  EXPECT_EQ(EnumExtensions::Next(EnumExtTestPhase::C), EnumExtTestPhase::B);
  EXPECT_EQ(EnumExtensions::Prev(EnumExtTestPhase::B), EnumExtTestPhase::C);
}

TEST(EnumExtensionsTest, NonMemberThrows) {
  // Neither 7 nor -1 is a listed member, so there is no position to step from.
  EXPECT_THROW(EnumExtensions::Next(static_cast<SwipeDirection>(7)), std::invalid_argument);
  EXPECT_THROW(EnumExtensions::Prev(static_cast<SwipeDirection>(-1)), std::invalid_argument);
}

}  // namespace
}  // namespace tarn
