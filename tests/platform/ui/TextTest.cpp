#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include "platform/ui/TextLabel.h"
#include "tests/platform/ui/UiFixture.h"

namespace tarn::test {
namespace {

using TextTest = UiFixture;

// Every write counts, the same text again too: outside checks count the times a label
// was set.
TEST_F(TextTest, EachWriteOfTheTextIsOneRecordInItsFixedForm) {
  for (const char* kind : {"Text", "TextLabel"}) {
    SCOPED_TRACE(kind);
    trace.clear();
    GameObject& o = Make(std::string("Score") + kind, &canvas.GetTransform());
    auto& text = static_cast<Text&>(o.AddComponent(*Registry::Global().Find(kind)));
    text.SetText("1");
    text.SetText("1");
    text.SetText("");
    text.SetText("");
    const auto ui = TraceOf("ui");
    ASSERT_EQ(ui.size(), 4u);
    EXPECT_EQ(ui[0], (Json{{"frame", 0},
                           {"time", 0.0},
                           {"kind", "ui"},
                           {"object", "Canvas/" + o.Name()},
                           {"text", "1"}}));
    EXPECT_EQ(ui[1]["text"], "1");
    EXPECT_EQ(ui[3]["text"], "");
    // The label kind is a Text to code and references that ask for one.
    EXPECT_EQ(o.GetComponent<Text>(), &text);
    EXPECT_EQ(o.GetComponent("Text"), &text);
  }
  EXPECT_EQ(Registry::Global().Find("TextLabel")->Name(), "TextLabel");
}

}  // namespace
}  // namespace tarn::test
