#include "platform/core/FloatText.h"

#include <gtest/gtest.h>

#include <limits>

namespace tarn::test {
namespace {

// Messages quote floats the author can read and write back: the float's own shortest
// decimal, never the digits of the double it widens to.
TEST(FloatTextTest, AFloatReadsAsItsShortestDecimal) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {0.2f, "0.2"},
      {0.5f, "0.5"},
      {-1.0f, "-1"},
      {0.0001f, "0.0001"},
      {3e38f, "3e+38"},
      {1e-30f, "1e-30"},
      {16777217.0f, "16777216"},
      {std::numeric_limits<float>::max(), "3.4028235e+38"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FloatText(c.value), c.text);
    EXPECT_EQ(static_cast<float>(FloatJson(c.value)), c.value) << c.text;
  }
  EXPECT_EQ(FloatJson(0.2f), 0.2);
}

}  // namespace
}  // namespace tarn::test
