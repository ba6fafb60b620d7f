#pragma once
// ExpectNear: a gtest check of two vectors within a tolerance, printing both.

#include <gtest/gtest.h>

#include "platform/math/Vector3.h"

namespace tarn::test {

inline void ExpectNear(Vector3 actual, Vector3 expected, float eps = 1e-4f) {
  EXPECT_TRUE(Approximately(actual, expected, eps))
      << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
      << expected.y << ", " << expected.z << ")";
}

}  // namespace tarn::test
