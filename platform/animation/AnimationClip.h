#pragma once
// AnimationClip: key frames of local positions and rotations per bone path, authored as
// a data asset ("data/CharacterRun.json"). A looping clip starts over after its length;
// one that does not loop holds its last pose.

#include <vector>

#include "platform/animation/BoneCurve.h"
#include "platform/core/DataAsset.h"

namespace tarn {

class AnimationClip final : public DataAsset {
  TARN_KIND(AnimationClip, DataAsset)

 public:
  /// Seconds; 0 means the time of the last key.
  float length = 0.0f;
  /// Whether it starts over after its length (a state may override it).
  bool loop = true;
  /// At most one curve per bone path.
  std::vector<BoneCurve> curves;

  /// The length in seconds as played: `length`, or the last key's time when 0.
  float Length() const;

  void CheckFields(DecodeContext& ctx, const RefusedFields& refused) override;
};

}  // namespace tarn
