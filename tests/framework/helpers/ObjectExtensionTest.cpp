/*
 * Checks attribute lookup on a game object by kind, including a base kind, an absent kind, a null
 * object and a destroyed attribute. Two small attribute kinds are declared here so that one can be
 * present while the other is missing.
 */
#include "framework/helpers/ObjectExtension.h"

#include <gtest/gtest.h>

#include "framework/attributes/BaseAttribute.h"
#include "platform/core/Engine.h"
#include "platform/core/KindBuilder.h"

namespace tarn {

class ExtTestHealth final : public BaseAttribute {
  TARN_KIND(ExtTestHealth, BaseAttribute)
};
TARN_DEFINE_KIND(ExtTestHealth) {}

class ExtTestArmor final : public BaseAttribute {
  TARN_KIND(ExtTestArmor, BaseAttribute)
};
TARN_DEFINE_KIND(ExtTestArmor) {}

namespace {

TEST(ObjectExtensionTest, FindsTheFirstAttributeOfAKind) {
  Engine engine;
  GameObject& player = engine.CreateObject("Player");
  auto& first = player.AddComponent<ExtTestHealth>();
  // A second attribute of the same kind, so the checks below prove that the lookup returns the one
  // added first.
  player.AddComponent<ExtTestHealth>();

  EXPECT_EQ(ObjectExtension::GetAttribute<ExtTestHealth>(&player), &first);
  // Lookup accepts derived kinds: asking for BaseAttribute finds the ExtTestHealth.
  EXPECT_EQ(ObjectExtension::GetAttribute<BaseAttribute>(&player), &first);
  EXPECT_EQ(ObjectExtension::GetAttribute<ExtTestArmor>(&player), nullptr);
  EXPECT_TRUE(ObjectExtension::HasAttribute<ExtTestHealth>(&player));
  EXPECT_FALSE(ObjectExtension::HasAttribute<ExtTestArmor>(&player));
  // A null object counts as having no attributes, so callers need no check of their own.
  EXPECT_EQ(ObjectExtension::GetAttribute<ExtTestHealth>(nullptr), nullptr);
  EXPECT_FALSE(ObjectExtension::HasAttribute<ExtTestHealth>(nullptr));
}

TEST(ObjectExtensionTest, DestroyedAttributeIsGoneOnceTheFrameEnds) {
  Engine engine;
  GameObject& player = engine.CreateObject("Player");
  auto& health = player.AddComponent<ExtTestHealth>();
  engine.Destroy(health);
  // The frame has to run before the checks, because the destroy takes effect by its end.
  engine.Frame(0.02f);
  EXPECT_FALSE(ObjectExtension::HasAttribute<ExtTestHealth>(&player));
  EXPECT_EQ(ObjectExtension::GetAttribute<ExtTestHealth>(&player), nullptr);
}

}  // namespace
}  // namespace tarn
