#pragma once

#include <gtest/gtest.h>

#include "platform/math/MathIO.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace tarn::test {

// Tolerance for results of a few chained float operations (rotations, normalisation).
inline constexpr float kTol = 1e-4f;

template <typename T>
::testing::AssertionResult ApproxEqual(const char* actualExpr, const char* expectedExpr,
                                       const T& actual, const T& expected) {
  if (Approximately(actual, expected, kTol)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << actualExpr << " is " << actual << ", expected " << expectedExpr << " = " << expected;
}

}  // namespace tarn::test

// Works for Vector2, Vector3 and Quaternion (where q and -q count as equal).
#define EXPECT_APPROX(actual, expected) \
  EXPECT_PRED_FORMAT2(::tarn::test::ApproxEqual, actual, expected)
