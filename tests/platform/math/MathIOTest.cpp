#include "platform/math/MathIO.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tarn {
namespace {

template <typename T>
std::string Print(const T& value) {
  std::ostringstream os;
  os << value;
  return os.str();
}

TEST(MathIOTest, PrintsComponentsInOrder) {
  EXPECT_EQ(Print(Vector2{1.5f, -2.0f}), "(1.5, -2)");
  EXPECT_EQ(Print(Vector3{1.0f, 2.0f, 3.0f}), "(1, 2, 3)");
  EXPECT_EQ(Print(Quaternion::Identity()), "(0, 0, 0, 1)");
  EXPECT_EQ(Print(LayerMask{0x11u}), "LayerMask(0x11)");
  // The hex flag must not leak into later output on the same stream.
  std::ostringstream os;
  os << LayerMask{0x11u} << ' ' << 17;
  EXPECT_EQ(os.str(), "LayerMask(0x11) 17");
}

}  // namespace
}  // namespace tarn
