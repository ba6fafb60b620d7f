/*
 * Tests a 32-bit set of layers and the table that names them. The mask tests build sets from layer
 * numbers and compare bits or membership. The name tests use a LayerNames that the fixture creates
 * anew for each test, so a name added in one is gone in the next. GetMask joins both halves by
 * turning names into the mask of their layers.
 */
#include "platform/math/LayerMask.h"

#include <gtest/gtest.h>

#include "platform/math/LayerNames.h"
#include "platform/math/MathIO.h"

namespace tarn {
namespace {

TEST(LayerMaskTest, DefaultContainsEveryLayerAndRejectsOutOfRange) {
  const LayerMask all;
  for (int layer = 0; layer < LayerMask::kLayerCount; ++layer) EXPECT_TRUE(all.Contains(layer));
  EXPECT_FALSE(all.Contains(-1));
  EXPECT_FALSE(all.Contains(32));
  EXPECT_FALSE(LayerMask::Nothing().Contains(0));
}

TEST(LayerMaskTest, FromLayersSetsOnlyThoseBits) {
  const LayerMask mask = LayerMask::FromLayers({0, 4, 31, 4});
  // Bits 0, 4 and 31 give 0x1 + 0x10 + 0x80000000. The repeated 4 changes nothing, because a bit
  // is set, not added.
  EXPECT_EQ(mask.value, 0x80000011u);
  EXPECT_TRUE(mask.Contains(31));
  EXPECT_FALSE(mask.Contains(1));
  // Layers outside 0..31 are dropped without affecting the mask.
  EXPECT_EQ(LayerMask::FromLayers({-1, 32, 100}), LayerMask::Nothing());
  EXPECT_EQ(LayerMask::FromLayers({}), LayerMask::Nothing());
  EXPECT_EQ((mask | LayerMask::FromLayers({1})).value, 0x80000013u);
  EXPECT_EQ((mask & LayerMask::FromLayers({4, 5})), LayerMask::FromLayers({4}));
  EXPECT_FALSE((~mask).Contains(4));
}

class LayerNamesTest : public ::testing::Test {
 protected:
  LayerNames names_;
};

TEST_F(LayerNamesTest, StartsWithBuiltInLayers) {
  struct Case {
    int layer;
    std::string_view name;
  };
  const Case cases[] = {
      {0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(names_.NameToLayer(c.name), c.layer);
    EXPECT_EQ(names_.LayerToName(c.layer), c.name);
  }
  // Layer 3 is valid but has no name, and reads back as empty just like a layer out of range.
  EXPECT_EQ(names_.LayerToName(3), "");
  EXPECT_EQ(names_.LayerToName(-1), "");
  EXPECT_EQ(names_.LayerToName(32), "");
  EXPECT_EQ(names_.NameToLayer("Enemies"), -1);
  EXPECT_EQ(names_.NameToLayer(""), -1);  // unnamed layers must not match
  // Lookup is case-sensitive.
  EXPECT_EQ(names_.NameToLayer("water"), -1);
}

TEST_F(LayerNamesTest, AddNamesOnlyFreeLayersWithFreshNames) {
  EXPECT_TRUE(names_.Add(8, "Enemies"));
  EXPECT_EQ(names_.NameToLayer("Enemies"), 8);
  EXPECT_EQ(names_.LayerToName(8), "Enemies");
  EXPECT_TRUE(names_.Add(31, "Debris"));

  EXPECT_FALSE(names_.Add(8, "Other"));    // layer taken
  EXPECT_FALSE(names_.Add(0, "Ground"));   // built-in layer taken
  EXPECT_FALSE(names_.Add(9, "Enemies"));  // name taken
  EXPECT_FALSE(names_.Add(3, ""));         // empty name
  EXPECT_FALSE(names_.Add(32, "Overflow"));
  EXPECT_FALSE(names_.Add(-1, "Underflow"));
  // A rejected Add leaves the table as it was: layer 9 stays unnamed and the refused name finds
  // nothing.
  EXPECT_EQ(names_.LayerToName(9), "");
  EXPECT_EQ(names_.NameToLayer("Other"), -1);
}

TEST_F(LayerNamesTest, InstancesAreIndependent) {
  ASSERT_TRUE(names_.Add(8, "Enemies"));
  const LayerNames other;
  EXPECT_EQ(other.NameToLayer("Enemies"), -1);
}

TEST_F(LayerNamesTest, GetMaskCombinesKnownNamesAndIgnoresUnknown) {
  ASSERT_TRUE(names_.Add(8, "Enemies"));
  EXPECT_EQ(names_.GetMask({"Default", "Water", "Enemies"}), LayerMask::FromLayers({0, 4, 8}));
  EXPECT_EQ(names_.GetMask({"UI", "NoSuchLayer", ""}), LayerMask::FromLayers({5}));
  EXPECT_EQ(names_.GetMask({}), LayerMask::Nothing());
}

}  // namespace
}  // namespace tarn
