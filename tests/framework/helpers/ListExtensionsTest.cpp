/*
 * Checks random picks from a list: a single element, repeated draws from three elements, and an
 * empty list, which throws.
 */
#include "framework/helpers/ListExtensions.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarn {
namespace {

TEST(ListExtensionsTest, SingleElementIsAlwaysDrawn) {
  Random random(3);
  const std::vector<std::string> list = {"only"};
  for (int i = 0; i < 20; ++i) EXPECT_EQ(ListExtensions::GetRandomItem(list, random), "only");
}

TEST(ListExtensionsTest, EveryElementAppearsAndEachDrawIsOneRangeCall) {
  Random random(11);
  // Seeded like the first generator, so both give the same sequence as long as a pick uses exactly
  // one Range call. An extra draw inside GetRandomItem would put the two out of step.
  Random reference(11);
  const std::vector<int> list = {10, 20, 30};
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) {
    const int drawn = ListExtensions::GetRandomItem(list, random);
    // Same generator state as one Range(0, size) draw: seeded replays stay in step.
    EXPECT_EQ(drawn, list[static_cast<size_t>(reference.Range(0, 3))]);
    seen.insert(drawn);
  }
  EXPECT_EQ(seen, (std::set<int>{10, 20, 30}));
}

TEST(ListExtensionsTest, EmptyListThrows) {
  Random random;
  const std::vector<int> empty;
  EXPECT_THROW(ListExtensions::GetRandomItem(empty, random), std::out_of_range);
}

}  // namespace
}  // namespace tarn
