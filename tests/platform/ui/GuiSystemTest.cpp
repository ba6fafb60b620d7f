/*
 * Checks that components draw into a shared Gui pass only while enabled, and that one drawer's
 * exception costs the others nothing. GuiProbe registers its drawer on enabling and drops it on
 * disabling. The test runs each pass by hand, then reads back the collected items and the log.
 */
#include "platform/ui/GuiSystem.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/KindBuilder.h"
#include "tests/support/SceneFixture.h"

namespace tarn::test {

// Draws a box and a label with its name while enabled; `fail` makes its drawer throw.
class GuiProbe : public Component {
  TARN_KIND(GuiProbe, Component)

 public:
  bool fail = false;

 protected:
  void OnEnable() override {
    // The lambda captures this, so the connection must be kept and cut in OnDisable; otherwise the
    // drawer could run after its component is gone.
    gui_ = GuiSystem::Of(GetEngine()).Add(*this, [this](Gui& gui) {
      if (fail) throw std::runtime_error("no style");
      gui.Box({1, 1, 100, 30}, "");
      gui.Label({1, 1, 100, 30}, GetGameObject().Name(), {24, {1, 0, 0, 1}});
    });
  }
  void OnDisable() override { gui_.Disconnect(); }

 private:
  Connection gui_;
};
TARN_DEFINE_KIND(GuiProbe) {}

namespace {

using GuiSystemTest = SceneFixture;

std::string Labels(const Gui& gui) {
  std::string out;
  for (const GuiItem& item : gui.Items())
    if (item.type == GuiItem::Type::Label) out += item.text + ";";
  return out;
}

TEST_F(GuiSystemTest, EnabledComponentsDrawInOrderAndAFailureIsTheirsAlone) {
  GuiProbe& first = Make("first").AddComponent<GuiProbe>();
  Make("second").AddComponent<GuiProbe>();
  GuiProbe& third = Make("third").AddComponent<GuiProbe>();
  Step(1);
  GuiSystem& system = GuiSystem::Of(engine);
  const Gui& pass = system.RunPass();
  // Three probes with two items each, box before label, so index 1 is the first label.
  ASSERT_EQ(pass.Items().size(), 6u);
  EXPECT_EQ(pass.Items()[0].type, GuiItem::Type::Box);
  EXPECT_EQ(pass.Items()[1].style.fontSize, 24);
  EXPECT_EQ(Labels(pass), "first;second;third;");

  first.SetEnabled(false);
  // The drawer throws before its first item, so the third probe contributes nothing to the pass.
  third.fail = true;
  EXPECT_EQ(Labels(system.RunPass()), "second;");
  ASSERT_EQ(log.Errors().size(), 1u) << ErrorText();
  const LogEntry& failure = log.Entries().back();
  EXPECT_EQ(failure.message, "no style");
  EXPECT_EQ(failure.object, "third");
  EXPECT_EQ(failure.component, "GuiProbe");

  engine.Destroy(third.GetGameObject());
  Step(1);
  // Only the second drawer remains.
  EXPECT_EQ(system.Count(), 1u);
  EXPECT_EQ(Labels(system.RunPass()), "second;");
}

}  // namespace
}  // namespace tarn::test
