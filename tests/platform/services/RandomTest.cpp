/*
 * Checks the random generator against fixed expected output, against the bounds of its ranges and
 * against the spread of its draws. The integer Range leaves out its upper bound, while the float
 * Range and Value may return theirs. The generators are built from literal seeds, so the sampled
 * checks repeat exactly from run to run instead of failing by chance. Their tolerances leave room
 * for sampling noise but not for a skewed mapping.
 */
#include "platform/services/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

namespace tarn {
namespace {

// Published output of the reference PCG32 (seed 42, sequence 54): replays recorded on one
// platform depend on every platform producing exactly these.
TEST(RandomTest, MatchesReferenceGenerator) {
  Random random(42);
  const std::vector<std::uint32_t> expected = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                               0x83d2f293, 0xbfa4784b, 0xcbed606e};
  for (std::uint32_t value : expected) EXPECT_EQ(random.NextUInt(), value);
}

TEST(RandomTest, SameSeedGivesSameSequence) {
  auto draw = [](Random& random) {
    std::vector<float> values;
    for (int i = 0; i < 50; ++i) {
      values.push_back(static_cast<float>(random.Range(-100, 100)));
      values.push_back(random.Range(-1.0f, 1.0f));
      values.push_back(random.Value());
    }
    return values;
  };
  Random a(7);
  Random b(7);
  const std::vector<float> first = draw(a);
  EXPECT_EQ(first, draw(b));
  // By now a has produced 150 values, so Seed has to reset the whole state for the sequence to
  // start over.
  a.Seed(7);
  EXPECT_EQ(first, draw(a));
  Random other(8);
  EXPECT_NE(first, draw(other));
}

TEST(RandomTest, IntRangeStaysInBoundsAndReachesEveryValue) {
  struct Case {
    int min;
    int max;
  };
  // Covers a span of one, which can only give its minimum, spans that are and are not powers of
  // two, negative ranges, and ranges touching either limit of int.
  const std::vector<Case> cases = {{0, 1},
                                   {0, 2},
                                   {0, 3},
                                   {-5, 5},
                                   {-3, -1},
                                   {10, 17},
                                   {INT_MAX - 2, INT_MAX},
                                   {INT_MIN, INT_MIN + 3}};
  Random random(1);
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int value = random.Range(c.min, c.max);
      ASSERT_GE(value, c.min) << c.min << ".." << c.max;
      ASSERT_LT(value, c.max) << c.min << ".." << c.max;
      seen.insert(value);
    }
    // The upper bound is excluded, so a range holds max - min values: -3 to -1 must yield exactly
    // the two values -3 and -2.
    EXPECT_EQ(static_cast<long long>(seen.size()),
              static_cast<long long>(c.max) - static_cast<long long>(c.min))
        << c.min << ".." << c.max;
  }

  // This span, 2^32 - 1, does not fit in an int. Only the upper bound is checked, since no int
  // lies below INT_MIN.
  for (int i = 0; i < 2000; ++i) {
    const int value = random.Range(INT_MIN, INT_MAX);
    ASSERT_LT(value, INT_MAX);
  }
}

// A span of 3 * 2^30: plain modulo would put half of all draws in the lowest third.
TEST(RandomTest, IntRangeIsUnbiasedForLargeSpans) {
  Random random(3);
  const int min = INT_MIN;
  const int max = 1 << 30;  // INT_MIN + 3 * 2^30
  const int lowThirdEnd = INT_MIN + (1 << 30);
  const int draws = 30000;
  int low = 0;
  for (int i = 0; i < draws; ++i) {
    // Of 2^32 raw values, plain modulo would wrap the top 2^30 onto this third, giving it 2 of 4
    // equal parts, 0.5 instead of 0.333.
    if (random.Range(min, max) < lowThirdEnd) ++low;
  }
  EXPECT_NEAR(static_cast<double>(low) / draws, 1.0 / 3.0, 0.02);
}

TEST(RandomTest, SmallRangeIsRoughlyUniform) {
  Random random(4);
  std::vector<int> counts(6, 0);
  for (int i = 0; i < 60000; ++i) ++counts[static_cast<std::size_t>(random.Range(0, 6))];
  // The standard deviation of a count is about 91, so 500 is more than five of them.
  for (int count : counts) EXPECT_NEAR(count, 10000, 500);
}

TEST(RandomTest, FloatRangeStaysInClosedBounds) {
  struct Case {
    float min;
    float max;
  };
  // From -max to max the difference overflows a float to infinity, so the result cannot come from
  // a plain min + t * (max - min).
  const float max = std::numeric_limits<float>::max();
  const std::vector<Case> cases = {
      {0.0f, 1.0f},     {-10.0f, 10.0f},  {-max, max},
      {1e-30f, 2e-30f}, {100.0f, 100.5f}, {1.0f, std::nextafter(1.0f, 2.0f)},
  };
  Random random(5);
  for (const Case& c : cases) {
    for (int i = 0; i < 5000; ++i) {
      const float value = random.Range(c.min, c.max);
      ASSERT_GE(value, c.min) << c.min << ".." << c.max;
      ASSERT_LE(value, c.max) << c.min << ".." << c.max;
    }
  }

  // In a range one step wide both ends are reachable.
  std::set<float> ends;
  for (int i = 0; i < 200; ++i) ends.insert(random.Range(1.0f, std::nextafter(1.0f, 2.0f)));
  EXPECT_EQ(ends.size(), 2u);
}

TEST(RandomTest, ValueCoversUnitIntervalEvenly) {
  Random random(6);
  double sum = 0;
  // Each starts at the opposite end of the interval, so the first draws replace them.
  float lowest = 1;
  float highest = 0;
  const int draws = 20000;
  for (int i = 0; i < draws; ++i) {
    const float value = random.Value();
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);
    sum += value;
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
  }
  EXPECT_NEAR(sum / draws, 0.5, 0.01);
  EXPECT_LT(lowest, 0.001f);
  EXPECT_GT(highest, 0.999f);
}

TEST(RandomTest, DegenerateRangesReturnMin) {
  Random random(9);
  EXPECT_EQ(random.Range(5, 5), 5);
  // A reversed range is not swapped: 5 to 2 gives 5, just like an empty one.
  EXPECT_EQ(random.Range(5, 2), 5);
  EXPECT_EQ(random.Range(INT_MAX, INT_MIN), INT_MAX);
  EXPECT_EQ(random.Range(1.5f, 1.5f), 1.5f);
  EXPECT_EQ(random.Range(2.0f, 1.0f), 2.0f);
}

}  // namespace
}  // namespace tarn
