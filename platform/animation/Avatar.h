#pragma once
// Avatar: which child object plays each humanoid bone, as bone paths from the
// animator's object ("Hips/Spine/Chest"). A data asset, so that every character built
// on one rig shares it. A bone left empty is not mapped.

#include <string>

#include "platform/animation/HumanBodyBones.h"
#include "platform/core/DataAsset.h"

namespace tarn {

class Avatar final : public DataAsset {
  TARN_KIND(Avatar, DataAsset)

 public:
  /// The authored path of `bone`; empty when it is not mapped.
  const std::string& Path(HumanBodyBones bone) const;
  void SetPath(HumanBodyBones bone, std::string path);

  void CheckFields(DecodeContext& ctx, const RefusedFields& refused) override;

  std::string hips;
  std::string spine;
  std::string chest;
  std::string upperChest;
  std::string neck;
  std::string head;
  std::string leftShoulder;
  std::string rightShoulder;
  std::string leftUpperArm;
  std::string rightUpperArm;
  std::string leftLowerArm;
  std::string rightLowerArm;
  std::string leftHand;
  std::string rightHand;
  std::string leftUpperLeg;
  std::string rightUpperLeg;
  std::string leftLowerLeg;
  std::string rightLowerLeg;
  std::string leftFoot;
  std::string rightFoot;
  std::string leftToes;
  std::string rightToes;
};

}  // namespace tarn
