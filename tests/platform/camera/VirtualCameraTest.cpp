/*
 * Steps an engine frame by frame and checks where the real camera ends up as virtual cameras
 * compete for it. The fixture puts a Camera and a CameraBrain on one tagged object; tests then add
 * virtual cameras, change their priority, targets or state, and call Step before reading the
 * result. They read the placement from the brain's transform, and several also read the "camera"
 * trace, which gets a record when the live virtual camera changes.
 */
#include "platform/camera/VirtualCamera.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCameraSystem.h"
#include "platform/scene/Transform.h"
#include "tests/platform/camera/ExpectNear.h"
#include "tests/support/HookComponent.h"
#include "tests/support/SceneFixture.h"

namespace tarn::test {
namespace {

class VirtualCameraTest : public SceneFixture {
 protected:
  VirtualCameraTest() {
    GameObject& o = Make("Main");
    o.SetTag("MainCamera");
    o.AddComponent<Camera>();
    brain = &o.AddComponent<CameraBrain>();
    // With no blend time the camera jumps to the new live placement within one Step, so tests can
    // compare exact positions. The blend test sets its own time.
    brain->SetBlendTime(0);
  }

  // The brain sits on the same object as the Camera, so its transform is the camera's.
  Transform& CameraTransform() { return brain->GetTransform(); }

  VirtualCamera& MakeVirtual(std::string name, int priority, Vector3 position,
                             Quaternion rotation = Quaternion::Identity()) {
    GameObject& o = Make(std::move(name));
    o.GetTransform().SetPositionAndRotation(position, rotation);
    auto& v = o.AddComponent<VirtualCamera>();
    // Setting a priority counts as raising the camera even when the value does not change, so
    // among equal priorities the order of MakeVirtual calls decides who wins.
    v.SetPriority(priority);
    return v;
  }

  /// The "live" values of the camera records so far ("" for none).
  std::vector<std::string> LiveRecords() const {
    std::vector<std::string> out;
    for (const Json& r : TraceOf("camera")) {
      EXPECT_TRUE(r.contains("frame") && r.contains("time")) << r.dump();
      out.push_back(r.at("live").is_null() ? "" : r.at("live").get<std::string>());
    }
    return out;
  }

  // Set in the constructor and owned by the "Main" object, so it stays valid as long as a test
  // does not destroy that object.
  CameraBrain* brain = nullptr;
};

TEST_F(VirtualCameraTest, HighestPriorityIsLiveAndTiesGoToTheLatestRaised) {
  VirtualCamera& low = MakeVirtual("Low", 10, {1, 0, 0});
  VirtualCamera& mid = MakeVirtual("Mid", 15, {2, 0, 0});
  VirtualCamera& high = MakeVirtual("High", 20, {3, 0, 0});
  Step();
  EXPECT_TRUE(high.IsLive());
  ExpectNear(CameraTransform().Position(), {3, 0, 0});

  // An equal priority enabled later wins the tie; a write of the same value raises.
  VirtualCamera& rival = MakeVirtual("Rival", 20, {4, 0, 0});
  Step();
  EXPECT_TRUE(rival.IsLive());
  high.SetPriority(20);
  Step();
  EXPECT_TRUE(high.IsLive());
  ExpectNear(CameraTransform().Position(), {3, 0, 0});

  // Handing over: the rival became live after it was raised, then disabling, then
  // deactivating, then destroying.
  high.SetEnabled(false);
  Step();
  EXPECT_TRUE(rival.IsLive());
  rival.GetGameObject().SetActive(false);
  Step();
  EXPECT_TRUE(mid.IsLive());
  engine.Destroy(mid.GetGameObject());
  Step();
  EXPECT_TRUE(low.IsLive());
  ExpectNear(CameraTransform().Position(), {1, 0, 0});
  engine.Destroy(low.GetGameObject());
  Step();
  // With no virtual camera left, nothing is live and the real camera stays at Low's position
  // instead of returning to the origin.
  EXPECT_EQ(VirtualCameraSystem::Of(engine).Live(), nullptr);
  Step();  // no change, no record
  ExpectNear(CameraTransform().Position(), {1, 0, 0});

  // Eight steps give seven records: the loss of the last virtual camera counts as a change and is
  // written with a null "live", but the step after it adds nothing.
  EXPECT_EQ(LiveRecords(),
            (std::vector<std::string>{"High", "Rival", "High", "Rival", "Mid", "Low", ""}));
}

TEST_F(VirtualCameraTest, AChangeBlendsOverScaledTime) {
  brain->SetBlendTime(1);
  MakeVirtual("From", 10, {0, 0, 0});
  VirtualCamera& to = MakeVirtual("To", 5, {10, 0, 0}, Quaternion::AngleAxis(90, Vector3::Up()));
  Step(1, 0.25f);
  ExpectNear(CameraTransform().Position(), {0, 0, 0});  // the first live camera is a cut

  to.SetPriority(20);
  Step(1, 0.25f);  // the blend starts from where the camera stands
  EXPECT_TRUE(brain->IsBlending());
  ExpectNear(CameraTransform().Position(), {0, 0, 0});
  // Three frames of 0.25 seconds would cover most of the blend if it ran on unscaled time. At
  // scale 0 the camera must not move.
  engine.Time().SetTimeScale(0);
  Step(3, 0.25f);
  ExpectNear(CameraTransform().Position(), {0, 0, 0});
  engine.Time().SetTimeScale(1);
  // Two frames of 0.25 seconds are half of the one-second blend: 5 of 10 units and 45 of 90
  // degrees.
  Step(2, 0.25f);
  ExpectNear(CameraTransform().Position(), {5, 0, 0});
  EXPECT_TRUE(
      Approximately(CameraTransform().Rotation(), Quaternion::AngleAxis(45, Vector3::Up())));
  // Another half second completes the blend, so the camera now has the exact placement of To.
  Step(2, 0.25f);
  EXPECT_FALSE(brain->IsBlending());
  ExpectNear(CameraTransform().Position(), {10, 0, 0});
  EXPECT_TRUE(Approximately(CameraTransform().Rotation(), to.GetTransform().Rotation()));
  EXPECT_EQ(TraceOf("camera").size(), 2u);  // one record per change, not per blend frame
}

TEST_F(VirtualCameraTest, FollowsAndLooksAtTargetsWithOffsets) {
  Transform& player = Make("Player").GetTransform();
  Transform& enemy = Make("Enemy").GetTransform();
  // The far-off position shows which source is in use: while there is a follow target it must not
  // appear, and once the targets are gone it must come back.
  VirtualCamera& v = MakeVirtual("Follow", 10, {100, 100, 100});
  v.SetFollow(&player);
  v.SetFollowOffset({0, 2, -5});
  v.SetLookAt(&enemy);
  v.SetLookAtOffset({0, 2, 0});

  player.SetPosition({1, 0, 1});
  enemy.SetPosition({1, 0, 11});
  Step();
  // Position is the player plus the offset, (1, 0, 1) + (0, 2, -5) = (1, 2, -4). The look-at point
  // is (1, 0, 11) + (0, 2, 0) = (1, 2, 11), level with the camera and straight ahead on z.
  ExpectNear(CameraTransform().Position(), {1, 2, -4});
  ExpectNear(CameraTransform().Forward(), Vector3::Forward());

  player.SetPosition({-9, 0, 11});
  Step();
  ExpectNear(CameraTransform().Position(), {-9, 2, 6});
  // From (-9, 2, 6) to the same look-at point (1, 2, 11) is (10, 0, 5), so the aim must be taken
  // from the position after following, not before.
  ExpectNear(CameraTransform().Forward(), Vector3{10, 0, 5}.Normalized());

  // A destroyed target reads as none: the virtual camera's own placement is used.
  engine.Destroy(player.GetGameObject());
  engine.Destroy(enemy.GetGameObject());
  Step(2);
  ExpectNear(CameraTransform().Position(), {100, 100, 100});
  EXPECT_TRUE(Approximately(CameraTransform().Rotation(), Quaternion::Identity()));
}

TEST_F(VirtualCameraTest, TheCameraIsPlacedAfterTheFrameUpdatesOfTheSameFrame) {
  Transform& runner = Make("Runner").GetTransform();
  VirtualCamera& chase = MakeVirtual("Chase", 10, {});
  chase.SetFollow(&runner);
  VirtualCamera& side = MakeVirtual("Side", 5, {0, 9, 0});
  auto& script = runner.GetGameObject().AddComponent<HookComponent>();
  script.update = [&](HookComponent&) {
    runner.Translate({1, 0, 0});
    // The comparison is exact because adding 1 to a small whole float has no rounding. In the
    // third frame Side goes from 5 to 20 and passes Chase at 10 during the update itself.
    if (runner.Position().x == 3) side.SetPriority(20);
  };
  Step(2);
  // Two updates have moved the runner to x = 2. A camera placed before the updates would still be
  // at x = 1.
  ExpectNear(CameraTransform().Position(), {2, 0, 0});
  const auto frame = engine.Time().FrameCount();
  Step();
  ExpectNear(CameraTransform().Position(), {0, 9, 0});
  const auto records = TraceOf("camera");
  ASSERT_EQ(records.size(), 2u);
  // The priority written during the update takes effect in that same frame, so the record carries
  // the third frame's number, not the one after it.
  EXPECT_EQ(records[1].at("frame"), frame + 1);
  EXPECT_EQ(records[1].at("live"), "Side");
}

TEST_F(VirtualCameraTest, AuthoredCamerasRunFromASceneFile) {
  content.WriteBuild({"Cameras"});
  // Close names the hero in two ways, as a bare object and with the component spelled out; both
  // must lead to its transform. Wide gives no priority, so the default must not beat Close's 12.
  content.Write("scenes/Cameras.json", R"({"objects": [
    {"name": "View", "tag": "MainCamera", "components": [
      {"type": "Camera", "fieldOfView": 40, "nearClipPlane": 0.5, "farClipPlane": 80},
      {"type": "CameraBrain", "blendTime": 0}]},
    {"id": "hero", "name": "Hero", "position": [0, 0, 10]},
    {"name": "Rig", "children": [
      {"name": "Close", "components": [{"type": "VirtualCamera", "id": "close",
        "priority": 12, "follow": "#hero", "followOffset": [0, 1, -3],
        "lookAt": "#hero:Transform"}]}]},
    {"name": "Wide", "position": [0, 50, 0], "components": [{"type": "VirtualCamera"}]}
  ]})");
  UseContent();
  ASSERT_TRUE(engine.LoadSceneNow("Cameras")) << ErrorText();
  Step();
  Camera* main = Camera::Main(engine);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->FieldOfView(), 40.0f);
  EXPECT_EQ(main->NearClipPlane(), 0.5f);
  EXPECT_EQ(main->FarClipPlane(), 80.0f);
  // The hero at (0, 0, 10) plus the offset (0, 1, -3) gives (0, 1, 7), and the line from there to
  // the hero is (0, -1, 3).
  ExpectNear(main->GetTransform().Position(), {0, 1, 7});
  ExpectNear(main->GetTransform().Forward(), Vector3{0, -1, 3}.Normalized());
  // A nested virtual camera is recorded by its path from the root object, not by its bare name.
  EXPECT_EQ(LiveRecords(), std::vector<std::string>{"Rig/Close"});
}

}  // namespace
}  // namespace tarn::test
