/*
 * Sets up the content and the rig that the animation tests share. The constructor writes a build
 * list with an empty Main scene, points the engine at it, and then creates the chain from Hero to
 * RightArm, whose names match the bone paths in the clips. From there a test turns JSON into a
 * controller, puts an Animator that plays it on the hero, and reads results from the rig and the
 * trace.
 */
#include "tests/platform/animation/AnimatorFixture.h"

#include "platform/content/Content.h"
#include "platform/scene/Transform.h"

namespace tarn::test {

AnimatorFixture::AnimatorFixture() {
  content.WriteBuild({"Main"});
  content.Write("scenes/Main.json", R"({"objects": []})");
  UseContent();
  hero = &Make("Hero").GetTransform();
  Transform& hips = Make("Hips", hero).GetTransform();
  Transform& spine = Make("Spine", &hips).GetTransform();
  chest = &Make("Chest", &spine).GetTransform();
  arm = &Make("RightArm", chest).GetTransform();
  // A rest position away from the origin, so that the Lift clip's first key at 0 can be told from
  // an arm that was not posed.
  arm->SetLocalPosition({0.5f, 0, 0});
}

DataAsset* AnimatorFixture::LoadData(const std::string& name, const std::string& json,
                                     ProblemList& problems) {
  content.Write("data/" + name + ".json", json);
  return engine.GetContent()->Data("data/" + name + ".json", engine, problems);
}

AnimatorController& AnimatorFixture::Controller(const std::string& json, const std::string& name) {
  // A chest turning a quarter about y each second, looping.
  content.Write("data/Turn.json", R"({"type": "AnimationClip", "length": 1, "curves": [
      {"path": "Hips/Spine/Chest", "rotation": [{"time": 0, "value": [0, 0, 0]},
                                                {"time": 1, "value": [0, 90, 0]}]}]})");
  // The arm rising by 1 over a second, then holding.
  content.Write("data/Lift.json", R"({"type": "AnimationClip", "loop": false, "curves": [
      {"path": "Hips/Spine/Chest/RightArm", "position": [{"time": 0, "value": [0, 0, 0]},
                                                         {"time": 1, "value": [0, 1, 0]}]}]})");
  // The chest held at 90 degrees.
  content.Write("data/Hold.json", R"({"type": "AnimationClip", "length": 1, "curves": [
      {"path": "Hips/Spine/Chest", "rotation": [{"time": 0, "value": [0, 90, 0]}]}]})");
  // Loaded after the clips are written, because a state naming a clip that cannot be loaded is
  // itself a problem.
  return Load<AnimatorController>(name, json);
}

Animator& AnimatorFixture::Animate(AnimatorController& controller) {
  auto& animator = hero->GetGameObject().AddComponent<Animator>();
  animator.SetController(&controller);
  return animator;
}

float AnimatorFixture::ChestOffFrom(float yaw) const {
  // The angle between two rotations has no sign, so a test passes the yaw it expects and looks for
  // a result near 0.
  return Quaternion::Angle(chest->LocalRotation(), Quaternion::Euler(0, yaw, 0));
}

std::vector<std::string> AnimatorFixture::States() const {
  std::vector<std::string> out;
  for (const Json& r : TraceOf("state")) out.push_back(r.at("state").get<std::string>());
  return out;
}

}  // namespace tarn::test
