#include "platform/math/Mathf.h"

#include <gtest/gtest.h>

namespace tarn {
namespace {

TEST(MathfTest, ClampAndLerpStayInRange) {
  EXPECT_EQ(Clamp(5.0f, 0.0f, 3.0f), 3.0f);
  EXPECT_EQ(Clamp(-1.0f, 0.0f, 3.0f), 0.0f);
  EXPECT_EQ(Clamp(2.0f, 0.0f, 3.0f), 2.0f);
  EXPECT_EQ(Clamp01(1.5f), 1.0f);
  EXPECT_EQ(Lerp(10.0f, 20.0f, 0.25f), 12.5f);
  EXPECT_EQ(Lerp(10.0f, 20.0f, 2.0f), 20.0f);
  EXPECT_EQ(Lerp(10.0f, 20.0f, -1.0f), 10.0f);
  EXPECT_EQ(LerpUnclamped(10.0f, 20.0f, 2.0f), 30.0f);
  EXPECT_EQ(LerpUnclamped(10.0f, 20.0f, -1.0f), 0.0f);
}

TEST(MathfTest, ApproximatelyIsAbsoluteNearZeroAndRelativeForLargeValues) {
  EXPECT_TRUE(Approximately(0.0f, 5e-6f));
  EXPECT_FALSE(Approximately(0.0f, 5e-5f));
  // 1e6 and 1e6 + 1 are one part in a million apart, well inside the relative tolerance.
  EXPECT_TRUE(Approximately(1e6f, 1e6f + 1.0f));
  EXPECT_FALSE(Approximately(1e6f, 1e6f + 100.0f));
  EXPECT_TRUE(Approximately(-3.0f, -3.00001f));
}

struct MoveTowardsCase {
  float current, target, maxDelta, expected;
};

TEST(MathfTest, MoveTowardsNeverOvershoots) {
  const MoveTowardsCase cases[] = {
      {0.0f, 10.0f, 3.0f, 3.0f},    // step up
      {10.0f, 0.0f, 3.0f, 7.0f},    // step down
      {0.0f, 2.0f, 3.0f, 2.0f},     // would overshoot: lands on target
      {5.0f, 5.0f, 1.0f, 5.0f},     // already there
      {0.0f, 10.0f, -2.0f, -2.0f},  // negative delta moves away
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MoveTowards(c.current, c.target, c.maxDelta), c.expected)
        << c.current << " -> " << c.target << " by " << c.maxDelta;
  }
}

}  // namespace
}  // namespace tarn
