/*
 * Checks that EditField writes a JSON value into one field of a live component, or refuses it with
 * a reason, and that IsEditableField tells which fields take such edits. The tests find a field by
 * name through the component's kind, edit it, then read the outcome back through Encode, plain
 * members or engine queries. That covers the returned result as well as the effects on the
 * transform hierarchy, physics and the enabled lifecycle.
 */
#include "platform/debug/FieldEdit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/splines/SplineComputer.h"
#include "platform/ui/Button.h"
#include "tests/support/SceneFixture.h"

namespace tarn::test {
namespace {

using FieldEditTest = SceneFixture;

std::string Joined(const std::vector<std::string>& problems) {
  std::string out;
  for (const std::string& p : problems) out += p + "\n";
  return out;
}

// Each edit goes through the decoder authored data uses: what it accepts lands, what it
// refuses leaves the field as it was and says why.
TEST_F(FieldEditTest, ValuesAreDecodedAsAuthoredDataAndRefusalsKeepTheOldValue) {
  Camera& camera = Make("view").AddComponent<Camera>();
  struct Case {
    const char* field;
    Json value;
    bool applied;
    const char* problem;  // a part of the first problem, when refused
    Json after;           // the field's value afterwards
  };
  // The order matters: all cases edit the same camera, so a refused case expects the value the
  // last accepted one left, such as 45 after "wide". An accepted colour of three numbers reads
  // back with alpha 1. For 1e300, beyond a float's range, the empty text means a problem is
  // required but its wording is not checked.
  const std::vector<Case> cases = {
      {"fieldOfView", 45.0, true, "", 45.0},
      {"fieldOfView", "wide", false, "expected", 45.0},
      {"fieldOfView", 1e300, false, "", 45.0},
      {"clearColor", Json::array({1, 0, 0}), true, "", Json::array({1.0, 0.0, 0.0, 1.0})},
      {"clearColor", Json::array({1, "x", 0}), false, "element 1",
       Json::array({1.0, 0.0, 0.0, 1.0})},
      {"clearColor", Json::array({1}), false, "[r, g, b]", Json::array({1.0, 0.0, 0.0, 1.0})},
      {"clearColor", Json::array({0, 2, 0}), false, "colour component from 0 to 1",
       Json::array({1.0, 0.0, 0.0, 1.0})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " = " + c.value.dump());
    const FieldInfo* field = camera.GetKind().FindField(c.field);
    ASSERT_NE(field, nullptr);
    const FieldEditResult result = EditField(camera, *field, c.value);
    EXPECT_EQ(result.applied, c.applied) << Joined(result.problems);
    EXPECT_EQ(result.problems.empty(), c.applied);
    if (!c.applied && *c.problem != '\0') {
      ASSERT_FALSE(result.problems.empty());
      EXPECT_NE(result.problems.front().find(c.problem), std::string::npos)
          << result.problems.front();
    }
    EXPECT_EQ(field->Encode(camera), c.after);
  }
}

TEST_F(FieldEditTest, AKindsAuthoredCheckRefusesAnEditThatDecodes) {
  SplineComputer& spline = Make("path").AddComponent<SplineComputer>();
  // Set directly, without EditField. The edit below holds one well-formed point, so decoding
  // succeeds and the refusal has to come from the kind's own check; both old points must then
  // still be there.
  spline.points = {{0, 0, 0}, {0, 0, 4}};
  const FieldInfo& points = *spline.GetKind().FindField("points");
  const FieldEditResult result = EditField(spline, points, Json::array({Json::array({1, 1, 1})}));
  EXPECT_FALSE(result.applied);
  ASSERT_EQ(result.problems.size(), 1u);
  // Searching backwards from position 0 can match only at the very start, so this tests for a
  // prefix.
  EXPECT_EQ(result.problems[0].rfind("points: ", 0), 0u) << result.problems[0];
  ASSERT_EQ(spline.points.size(), 2u);
  EXPECT_EQ(spline.points[1], (Vector3{0, 0, 4}));
}

TEST_F(FieldEditTest, EditsReachTheHierarchyAndThePhysicsAsASettersWould) {
  GameObject& parent = Make("parent");
  GameObject& child = Make("child", &parent.GetTransform());
  BoxCollider& box = child.AddComponent<BoxCollider>();
  Step(1);
  Transform& t = parent.GetTransform();
  ASSERT_TRUE(
      EditField(t, *t.GetKind().FindField("localPosition"), Json::array({0, 10, 0})).applied);
  EXPECT_EQ(child.GetTransform().Position(), (Vector3{0, 10, 0}));
  ASSERT_TRUE(EditField(box, *box.GetKind().FindField("size"), Json::array({2, 2, 2})).applied);
  // The box is centred on (0, 10, 0), so at x = 0.8 a ray misses size 1 (x from -0.5 to 0.5) and
  // hits size 2 (-1 to 1). No step runs after the edits, so the query itself must see them.
  RaycastHit hit;
  // The grown box is met where the old unit box would have been missed.
  EXPECT_TRUE(engine.Physics().Raycast({0.8f, 20, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider.Get(), &box);
}

TEST_F(FieldEditTest, TheEnabledFlagGoesThroughTheLifecycle) {
  Camera& camera = Make("view").AddComponent<Camera>();
  camera.GetGameObject().SetTag("MainCamera");
  Step(1);
  // Without this the null expected after disabling would prove nothing.
  ASSERT_EQ(Camera::Main(engine), &camera);
  const FieldInfo& enabled = *camera.GetKind().FindField("enabled");
  ASSERT_TRUE(EditField(camera, enabled, false).applied);
  EXPECT_FALSE(camera.IsEnabled());
  EXPECT_FALSE(camera.IsActiveAndEnabled());  // OnDisable ran: the camera left the scene
  EXPECT_EQ(Camera::Main(engine), nullptr);
  ASSERT_TRUE(EditField(camera, enabled, true).applied);
  EXPECT_TRUE(camera.IsActiveAndEnabled());
}

TEST_F(FieldEditTest, EventsAndReferencesAreShownButNotEdited) {
  Button& button = Make("button").AddComponent<Button>();
  const FieldInfo& onClick = *button.GetKind().FindField("onClick");
  EXPECT_FALSE(IsEditableField(onClick));
  // EditField must refuse by itself, even when the caller did not ask IsEditableField first.
  const FieldEditResult result = EditField(button, onClick, Json::array());
  EXPECT_FALSE(result.applied);
  ASSERT_EQ(result.problems.size(), 1u);
  EXPECT_NE(result.problems[0].find("onClick"), std::string::npos);
  Camera& camera = Make("view").AddComponent<Camera>();
  EXPECT_TRUE(IsEditableField(*camera.GetKind().FindField("fieldOfView")));
}

}  // namespace
}  // namespace tarn::test
