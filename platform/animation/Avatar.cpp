/*
 * Ties each humanoid bone to the string member holding its path through one constant table, which
 * the kind registration, the indexed getter and setter and the field check all read. The enum
 * value is the index into that table, so the order of its rows has to follow HumanBodyBones.
 */
#include "platform/animation/Avatar.h"

#include <array>
#include <utility>

#include "platform/animation/BonePath.h"
#include "platform/core/DecodeContext.h"
#include "platform/core/KindBuilder.h"

namespace tarn {

namespace {

struct BoneField {
  const char* name;
  // A row left out of the table would still compile, leaving a null name and a null member pointer
  // at the end, so a new bone needs its row at its own enum position.
  std::string Avatar::*member;
};

// In the order of HumanBodyBones; the field names are the bones' names in authored data.
constexpr std::array<BoneField, kHumanBoneCount> kBoneFields{{
    {"hips", &Avatar::hips},
    {"spine", &Avatar::spine},
    {"chest", &Avatar::chest},
    {"upperChest", &Avatar::upperChest},
    {"neck", &Avatar::neck},
    {"head", &Avatar::head},
    {"leftShoulder", &Avatar::leftShoulder},
    {"rightShoulder", &Avatar::rightShoulder},
    {"leftUpperArm", &Avatar::leftUpperArm},
    {"rightUpperArm", &Avatar::rightUpperArm},
    {"leftLowerArm", &Avatar::leftLowerArm},
    {"rightLowerArm", &Avatar::rightLowerArm},
    {"leftHand", &Avatar::leftHand},
    {"rightHand", &Avatar::rightHand},
    {"leftUpperLeg", &Avatar::leftUpperLeg},
    {"rightUpperLeg", &Avatar::rightUpperLeg},
    {"leftLowerLeg", &Avatar::leftLowerLeg},
    {"rightLowerLeg", &Avatar::rightLowerLeg},
    {"leftFoot", &Avatar::leftFoot},
    {"rightFoot", &Avatar::rightFoot},
    {"leftToes", &Avatar::leftToes},
    {"rightToes", &Avatar::rightToes},
}};

}  // namespace

TARN_DEFINE_KIND(Avatar) {
  for (const BoneField& f : kBoneFields) kind.Field(f.name, f.member);
}

const std::string& Avatar::Path(HumanBodyBones bone) const {
  // The index is not checked here: bone must be below kHumanBoneCount.
  return this->*kBoneFields[static_cast<size_t>(bone)].member;
}

void Avatar::SetPath(HumanBodyBones bone, std::string path) {
  this->*kBoneFields[static_cast<size_t>(bone)].member = std::move(path);
}

void Avatar::CheckFields(DecodeContext& ctx, const RefusedFields& /*refused*/) {
  for (const BoneField& f : kBoneFields) {
    // A bad path does not end the loop: with "/Hips" in hips and "Head/" in head, both are
    // reported, each under its own field name.
    const std::string problem = BonePathProblem(this->*f.member);
    if (problem.empty()) continue;
    PathSegment at(ctx, f.name);
    ctx.Problem(problem);
  }
}

}  // namespace tarn
