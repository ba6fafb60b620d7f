#pragma once
// Key frames of a bone curve: a local position or a local rotation at a time, in
// seconds from the start of the clip.

#include <string_view>

#include "platform/core/Codec.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace tarn {

/// {"time": 0.25, "value": [0, 1, 0]}
struct PositionKey {
  float time = 0.0f;
  Vector3 value;

  RefusedFields refused;  ///< as it was read

  static constexpr std::string_view kRecordName = "PositionKey";
  static void DescribeRecord(RecordBuilder<PositionKey>& r);
};

/// {"time": 0.25, "value": [-80, 0, 0]} (Euler degrees, or a quaternion [x, y, z, w])
struct RotationKey {
  float time = 0.0f;
  Quaternion value;

  RefusedFields refused;  ///< as it was read

  static constexpr std::string_view kRecordName = "RotationKey";
  static void DescribeRecord(RecordBuilder<RotationKey>& r);
};

}  // namespace tarn
