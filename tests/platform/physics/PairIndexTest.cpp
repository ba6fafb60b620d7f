#include "platform/physics/PairIndex.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <utility>

namespace tarn::test {

// Against a plain map, through enough inserts and erases that runs wrap around the
// table's end and entries shift back over many holes.
TEST(PairIndexTest, AgreesWithAMapThroughGrowthAndErasure) {
  PairIndex index;
  std::map<std::pair<int, int>, int> expected;
  std::mt19937 random(11);
  std::uniform_int_distribution<int> slot(0, 300);
  for (int round = 0; round < 20000; ++round) {
    const int a = slot(random);
    const int b = slot(random);
    const auto key = std::make_pair(a, b);
    const bool stored = expected.count(key) != 0;
    if (!stored && random() % 3 != 0) {
      index.Insert(a, b, round);
      expected[key] = round;
    } else if (stored) {
      index.Erase(a, b);
      expected.erase(key);
    }
    if (round % 997 == 0) {
      ASSERT_EQ(index.Size(), expected.size());
      for (const auto& [k, v] : expected) ASSERT_EQ(index.Find(k.first, k.second), v);
    }
  }
  for (const auto& [k, v] : expected) EXPECT_EQ(index.Find(k.first, k.second), v);
  EXPECT_EQ(index.Find(1000, 1000), -1);
  index.Erase(1000, 1000);  // absent: nothing happens
  EXPECT_EQ(index.Size(), expected.size());
  index.Clear();
  EXPECT_EQ(index.Find(expected.begin()->first.first, expected.begin()->first.second), -1);
}

TEST(PairIndexTest, OrderOfTheSlotsMatters) {
  PairIndex index;
  index.Insert(1, 2, 7);
  EXPECT_EQ(index.Find(1, 2), 7);
  EXPECT_EQ(index.Find(2, 1), -1);
}

}  // namespace tarn::test
