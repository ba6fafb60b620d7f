// The target check the target-holding base kinds run before their first frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/actions/BaseTargetAction.h"
#include "framework/controllers/BaseController.h"
#include "framework/movements/BaseMovement.h"
#include "framework/movements/BaseTransformMovement.h"
#include "platform/core/Engine.h"
#include "platform/core/KindBuilder.h"
#include "platform/services/LogCapture.h"
#include "platform/ui/Text.h"

namespace tarn {

// Each records whether its own first-frame work ran.
class CheckTestAction final : public BaseTargetAction<Text> {
  TARN_KIND(CheckTestAction, BaseTargetAction<Text>)

 public:
  bool started = false;
  void DoAction() override {}

 protected:
  // Replaces OnStart without calling the base, so the target check must run outside OnStart to be
  // seen at all. The same holds for the two kinds below.
  void OnStart() override { started = true; }
};
TARN_DEFINE_KIND(CheckTestAction) {}

class CheckTestController final : public BaseController<Text> {
  TARN_KIND(CheckTestController, BaseController<Text>)

 public:
  bool started = false;

 protected:
  void OnStart() override { started = true; }
};
TARN_DEFINE_KIND(CheckTestController) {}

// Takes no template argument, unlike the two kinds above: its target is a Transform, which
// MakeTarget has to treat apart.
class CheckTestMovement final : public BaseTransformMovement {
  TARN_KIND(CheckTestMovement, BaseTransformMovement)

 public:
  bool started = false;

 protected:
  void OnStart() override { started = true; }
};
TARN_DEFINE_KIND(CheckTestMovement) {}

namespace {

// Holds the texts and the target type expected for a kind. The general template is only declared,
// so a kind added to TargetKinds without its own specialization does not compile.
template <class T>
struct TargetCheckCase;
template <>
struct TargetCheckCase<CheckTestAction> {
  using Target = Text;
  static constexpr const char* kError = "Action Target is null";
  static constexpr const char* kIcon = "Action icon";
  static constexpr const char* kBase = "BaseTargetAction";
  static constexpr const char* kHeader = "Action Target";
};
template <>
struct TargetCheckCase<CheckTestController> {
  using Target = Text;
  static constexpr const char* kError = "Controller Target is null";
  static constexpr const char* kIcon = "Controller icon";
  static constexpr const char* kBase = "BaseController";
  static constexpr const char* kHeader = "Movement Target";
};
template <>
struct TargetCheckCase<CheckTestMovement> {
  using Target = Transform;
  static constexpr const char* kError = "Movement Target is null";
  static constexpr const char* kIcon = "Movement icon";
  // This is not the direct base, which is BaseTransformMovement; IsA has to look further up the
  // chain to find it.
  static constexpr const char* kBase = "BaseMovement";
  static constexpr const char* kHeader = "Movement Target";
};

template <class T>
class TargetCheckTest : public ::testing::Test {
 protected:
  using Case = TargetCheckCase<T>;
  // Makes a new object on each call, so a test can destroy one target and keep another. A
  // Transform is taken from the object itself, while other targets are added as components.
  typename Case::Target& MakeTarget() {
    GameObject& o = engine_.CreateObject("Target");
    if constexpr (std::is_same_v<typename Case::Target, Transform>) {
      return o.GetTransform();
    } else {
      return o.template AddComponent<typename Case::Target>();
    }
  }
  Engine engine_;
};

using TargetKinds = ::testing::Types<CheckTestAction, CheckTestController, CheckTestMovement>;
TYPED_TEST_SUITE(TargetCheckTest, TargetKinds);

// The check runs in the first frame, not in AddComponent, which leaves time to assign the target
// in between. With none assigned, exactly one entry is logged, under the holder's name, and
// OnStart is not reached.
TYPED_TEST(TargetCheckTest, MissingTargetFailsBeforeTheSubclassStarts) {
  LogCapture log(this->engine_.GetLog());
  auto& c = this->engine_.CreateObject("Holder").template AddComponent<TypeParam>();
  this->engine_.Frame(0.02f);
  EXPECT_EQ(log.Errors(), (std::vector<std::string>{TestFixture::Case::kError}));
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].object, "Holder");
  EXPECT_FALSE(c.started);
}

// Tells a target that was never assigned from one that is gone. `live` has a living target; the
// target of `dead` is marked for destruction before the first frame; `late` is given a reference
// whose object is already destroyed. All three must start without an error.
TYPED_TEST(TargetCheckTest, AssignedTargetPassesEvenOnceDestroyed) {
  LogCapture log(this->engine_.GetLog());
  auto& live = this->engine_.CreateObject("Live").template AddComponent<TypeParam>();
  live.target = &this->MakeTarget();
  auto& dead = this->engine_.CreateObject("Dead").template AddComponent<TypeParam>();
  auto& doomed = this->MakeTarget();
  dead.target = &doomed;
  this->engine_.Destroy(doomed.GetGameObject());
  this->engine_.Frame(0.02f);  // the target goes at the end of this frame
  auto& late = this->engine_.CreateObject("Late").template AddComponent<TypeParam>();
  // Copies the reference rather than a pointer from Get(), which would be null by now and count as
  // never assigned.
  late.target = dead.target;
  this->engine_.Frame(0.02f);

  // Passing the check does not mean that there is a target: Get() gives null here although `dead`
  // started. Code that uses the target later must still allow for null.
  EXPECT_EQ(dead.target.Get(), nullptr);
  EXPECT_TRUE(log.Errors().empty());
  EXPECT_TRUE(live.started);
  EXPECT_TRUE(dead.started);
  EXPECT_TRUE(late.started);
}

TYPED_TEST(TargetCheckTest, KindDescribesTargetAndIcon) {
  const Kind& kind = TypeParam::StaticKind();
  EXPECT_TRUE(kind.IsA(TestFixture::Case::kBase));
  const FieldInfo* target = kind.FindField("target");
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->Header(), TestFixture::Case::kHeader);
  EXPECT_TRUE(kind.Base()->IsAbstract());
  // The header and the bases are read from the static kind, but the icon path is asked of an
  // instance, so one is made here without running a frame.
  auto& c = this->engine_.CreateObject("Holder").template AddComponent<TypeParam>();
  EXPECT_EQ(c.EditorIconPath(), TestFixture::Case::kIcon);
}

TEST(BaseMovementTest, ActiveSwitchesThroughItsOperation) {
  Engine engine;
  auto& movement = engine.CreateObject("Mover").AddComponent<CheckTestMovement>();
  EXPECT_TRUE(movement.IsActive());
  movement.SetActive(false);
  EXPECT_FALSE(movement.IsActive());

  // Operations are found by name as a list, so the size is asserted before the first is used.
  // `invoke` takes its argument by address, which is why the value sits in a named variable of the
  // type SetActive takes.
  const auto ops = movement.GetKind().FindOperations("SetActive");
  ASSERT_EQ(ops.size(), 1u);
  const bool on = true;
  ops[0]->invoke(movement, &on);
  EXPECT_TRUE(movement.IsActive());
  EXPECT_NE(movement.GetKind().FindField("active"), nullptr);
  EXPECT_TRUE(movement.GetKind().IsA("BaseTransformMovement"));
}

}  // namespace
}  // namespace tarn
