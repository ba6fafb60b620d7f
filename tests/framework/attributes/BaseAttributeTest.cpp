/*
 * Checks the on/off switch and the stored value that attributes get from their base kinds, through
 * one concrete kind over int. AttrTestScore overrides Change to log the value at each call, so a
 * test can compare the writes made with the reports received. The switch is worked both by direct
 * calls and through registered operations, and the value and switch must also survive copying the
 * object.
 */
#include "framework/attributes/BaseAttribute.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/attributes/DataAttribute.h"
#include "platform/core/Engine.h"
#include "platform/core/KindBuilder.h"

namespace tarn {

// Records every value Change() saw, to show that each write reports.
class AttrTestScore final : public DataAttribute<int> {
  TARN_KIND(AttrTestScore, DataAttribute<int>)

 public:
  std::vector<int> changes;

 protected:
  // Change gets no argument and reads the value back, so the log also proves that the new value is
  // stored before Change is called.
  void Change() override { changes.push_back(AttributeValue()); }
};

TARN_DEFINE_KIND(AttrTestScore) {}

namespace {

TEST(BaseAttributeTest, StartsEnabledAndSwitchesThroughItsOperations) {
  Engine engine;
  auto& score = engine.CreateObject("Player").AddComponent<AttrTestScore>();
  EXPECT_TRUE(score.isEnable);

  // Through the registered operations, as wiring calls them.
  const Kind& kind = score.GetKind();
  ASSERT_EQ(kind.FindOperations("Disable").size(), 1u);
  // Disable takes no argument, so a null pointer is passed in its place.
  kind.FindOperations("Disable")[0]->invoke(score, nullptr);
  EXPECT_FALSE(score.isEnable);
  kind.FindOperations("Enable")[0]->invoke(score, nullptr);
  EXPECT_TRUE(score.isEnable);
  score.Disable();
  EXPECT_FALSE(score.isEnable);
  score.Enable();
  EXPECT_TRUE(score.isEnable);
}

TEST(BaseAttributeTest, KindDescribesFieldsAndIcon) {
  const Kind& kind = AttrTestScore::StaticKind();
  EXPECT_TRUE(kind.IsA("BaseAttribute"));
  // The kind's name leaves out the type argument: DataAttribute<int> answers to plain
  // "DataAttribute".
  EXPECT_TRUE(kind.IsA("DataAttribute"));
  EXPECT_FALSE(kind.IsAbstract());
  EXPECT_TRUE(BaseAttribute::StaticKind().IsAbstract());
  EXPECT_TRUE(DataAttribute<int>::StaticKind().IsAbstract());
  ASSERT_NE(kind.FindField("isEnable"), nullptr);
  ASSERT_NE(kind.FindField("attributeValue"), nullptr);
  EXPECT_EQ(kind.FindField("attributeValue")->TypeName(), "int");
  // Compares addresses: the registry must hold the very kind that StaticKind returns, not an equal
  // one.
  EXPECT_EQ(Registry::Global().Find("AttrTestScore"), &kind);

  Engine engine;
  auto& score = engine.CreateObject("Player").AddComponent<AttrTestScore>();
  EXPECT_EQ(score.EditorIconPath(), "Attribute icon");
}

// Writing 5 twice gives two reports, and 7 is stored and reported while the attribute is disabled.
// Code in Change must therefore expect repeated values and test isEnable itself if it matters
// there.
TEST(DataAttributeTest, EveryWriteCallsChangeEvenWithTheSameValueOrSwitchedOff) {
  Engine engine;
  auto& score = engine.CreateObject("Player").AddComponent<AttrTestScore>();
  EXPECT_EQ(score.AttributeValue(), 0);
  score.SetAttributeValue(5);
  score.SetAttributeValue(5);
  score.Disable();
  score.SetAttributeValue(7);
  EXPECT_EQ(score.AttributeValue(), 7);
  EXPECT_EQ(score.changes, (std::vector<int>{5, 5, 7}));
}

TEST(DataAttributeTest, AuthoredValueIsCopiedWithTheObject) {
  Engine engine;
  auto& original = engine.CreateObject("Player");
  auto& score = original.AddComponent<AttrTestScore>();
  // Both settings differ from the defaults, 0 and enabled, so a copy that was merely built afresh
  // would fail.
  score.SetAttributeValue(42);
  score.Disable();
  auto* copy = engine.Instantiate(original).GetComponent<AttrTestScore>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->AttributeValue(), 42);
  EXPECT_FALSE(copy->isEnable);
}

}  // namespace
}  // namespace tarn
