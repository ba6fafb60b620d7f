#pragma once
// BoneCurve: the key frames of one bone of a clip. Between two keys the position moves
// in a straight line and the rotation turns at constant speed (spherical interpolation);
// before the first key and after the last the value holds.

#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationKeys.h"
#include "platform/core/Codec.h"

namespace tarn {

struct BoneCurve {
  /// The bone, as a path from the animator's object ("Hips/Spine/Chest").
  std::string path;
  /// Keys in increasing time; empty when the clip leaves the position alone.
  std::vector<PositionKey> position;
  /// Keys in increasing time; empty when the clip leaves the rotation alone.
  std::vector<RotationKey> rotation;

  /// The position at `time` seconds; `position` must not be empty.
  Vector3 PositionAt(float time) const;
  /// The rotation at `time` seconds; `rotation` must not be empty.
  Quaternion RotationAt(float time) const;
  /// The time of the last key of either list (0 without keys).
  float LastKeyTime() const;

  /// What was refused as it was read (none for one built in code).
  RefusedFields refused;

  static constexpr std::string_view kRecordName = "BoneCurve";
  static void DescribeRecord(RecordBuilder<BoneCurve>& r);
};

}  // namespace tarn
