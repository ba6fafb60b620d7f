#pragma once
// AnimatorFixture: a scene fixture that reads clips, controllers and avatars from JSON
// written into its content folder, and a small rig: Hero/Hips/Spine/Chest/RightArm.

#include <string>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/content/Problem.h"
#include "platform/core/Json.h"
#include "tests/support/SceneFixture.h"

namespace tarn::test {

class AnimatorFixture : public SceneFixture {
 protected:
  AnimatorFixture();

  /// Writes data/NAME.json and loads it; the problems go to `problems`.
  DataAsset* LoadData(const std::string& name, const std::string& json, ProblemList& problems);
  /// The same for a file that must load without problems.
  template <class T>
  T& Load(const std::string& name, const std::string& json) {
    ProblemList problems;
    DataAsset* asset = LoadData(name, json, problems);
    for (const Problem& p : problems) ADD_FAILURE() << p.ToString();
    return *dynamic_cast<T*>(asset);
  }
  /// A controller from `json` (read as data/NAME.json) with the clips Turn, Lift and
  /// Hold available.
  AnimatorController& Controller(const std::string& json, const std::string& name = "Graph");

  /// The rig's root with an Animator playing `controller`.
  Animator& Animate(AnimatorController& controller);

  /// Degrees between the chest's local rotation and a turn of `yaw` degrees about y.
  float ChestOffFrom(float yaw) const;
  /// Names of the "state" trace records so far.
  std::vector<std::string> States() const;

  Transform* hero = nullptr;
  Transform* chest = nullptr;
  Transform* arm = nullptr;
};

}  // namespace tarn::test
