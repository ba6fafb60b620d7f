/*
 * Numbers the humanoid bones from 0 without gaps and gives each its name as text. The numbers
 * serve as array indexes: Avatar.cpp picks a row of its table by them. A bone added, removed or
 * moved here needs the same change in that table, in the count and in the name list below.
 */
#pragma once
// HumanBodyBones: the humanoid bones an Avatar maps to child objects and an Animator
// looks up by name.

#include <cstddef>
#include <cstdint>

#include "platform/core/EnumTraits.h"

namespace tarn {

// Each value is its position in the list: Hips is 0, RightToes 21. From LeftShoulder on the sides
// alternate, so a left bone is even and its right partner one more (LeftHand 12, RightHand 13).
enum class HumanBodyBones : uint8_t {
  Hips,
  Spine,
  Chest,
  UpperChest,
  Neck,
  Head,
  LeftShoulder,
  RightShoulder,
  LeftUpperArm,
  RightUpperArm,
  LeftLowerArm,
  RightLowerArm,
  LeftHand,
  RightHand,
  LeftUpperLeg,
  RightUpperLeg,
  LeftLowerLeg,
  RightLowerLeg,
  LeftFoot,
  RightFoot,
  LeftToes,
  RightToes,
};

/// Number of members of HumanBodyBones (they are numbered 0 to kHumanBoneCount - 1).
inline constexpr size_t kHumanBoneCount = 22;

// These names begin with a capital ("LeftHand"), unlike the Avatar's fields for the same bones
// ("leftHand").
TARN_ENUM(HumanBodyBones, {"Hips", HumanBodyBones::Hips}, {"Spine", HumanBodyBones::Spine},
          {"Chest", HumanBodyBones::Chest}, {"UpperChest", HumanBodyBones::UpperChest},
          {"Neck", HumanBodyBones::Neck}, {"Head", HumanBodyBones::Head},
          {"LeftShoulder", HumanBodyBones::LeftShoulder},
          {"RightShoulder", HumanBodyBones::RightShoulder},
          {"LeftUpperArm", HumanBodyBones::LeftUpperArm},
          {"RightUpperArm", HumanBodyBones::RightUpperArm},
          {"LeftLowerArm", HumanBodyBones::LeftLowerArm},
          {"RightLowerArm", HumanBodyBones::RightLowerArm}, {"LeftHand", HumanBodyBones::LeftHand},
          {"RightHand", HumanBodyBones::RightHand}, {"LeftUpperLeg", HumanBodyBones::LeftUpperLeg},
          {"RightUpperLeg", HumanBodyBones::RightUpperLeg},
          {"LeftLowerLeg", HumanBodyBones::LeftLowerLeg},
          {"RightLowerLeg", HumanBodyBones::RightLowerLeg}, {"LeftFoot", HumanBodyBones::LeftFoot},
          {"RightFoot", HumanBodyBones::RightFoot}, {"LeftToes", HumanBodyBones::LeftToes},
          {"RightToes", HumanBodyBones::RightToes});

// Ties the count to the last enumerator: 21 + 1 = 22. A bone appended after RightToes has to be
// named here instead.
static_assert(static_cast<size_t>(HumanBodyBones::RightToes) + 1 == kHumanBoneCount);

}  // namespace tarn
