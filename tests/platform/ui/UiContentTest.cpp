/*
 * Drives authored UI end to end: JSON scenes are written to a content folder, loaded or checked by
 * the engine, and judged by the state, trace records or problems that result. One test loads a
 * full display, sends touches through the gesture fixture and follows each through the component
 * it hits to the listeners wired in the scene. The other two load no scene: they run the content
 * check over faulty files and compare what it reports. In each test the files are written before
 * UseContent, and loading or checking comes after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Toggle.h"
#include "tests/platform/input/GestureFixture.h"

namespace tarn::test {
namespace {

// A heads-up display authored in a scene file: a column of a label, a fill bar, a slider
// wired to the bar, a toggle wired to an object's active flag and a button wired to the
// label, all placed by a vertical layout group in a 600 by 800 panel at the bottom left.
constexpr const char* kHud = R"({"objects": [
  {"id": "extra", "name": "Extra"},
  {"name": "Canvas", "components": [
    {"type": "Canvas", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5}],
   "children": [
    {"name": "Panel", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
       "sizeDelta": [600, 800]},
      {"type": "VerticalLayoutGroup", "spacing": 10,
       "padding": {"left": 10, "right": 10, "top": 10, "bottom": 10},
       "childAlignment": "UpperLeft"}],
     "children": [
      {"id": "label", "name": "Label", "components": [
        {"type": "RectTransform", "sizeDelta": [400, 100]},
        {"type": "TextLabel", "text": "ready", "fontSize": 48, "alignment": "MiddleCenter",
         "color": [1, 1, 0]}]},
      {"id": "bar", "name": "Bar", "components": [
        {"type": "RectTransform", "sizeDelta": [400, 50]},
        {"type": "Image", "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 1.5,
         "color": [0, 1, 0, 0.5]}]},
      {"name": "Volume", "components": [
        {"type": "RectTransform", "sizeDelta": [400, 50]},
        {"type": "Image"},
        {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 2,
         "onValueChanged": [{"target": "#bar:Image", "call": "SetFillAmount"}]}]},
      {"name": "Sound", "components": [
        {"type": "RectTransform", "sizeDelta": [100, 100]},
        {"type": "Image"},
        {"type": "Toggle", "isOn": true, "graphic": "#mark:Image",
         "onValueChanged": [{"target": "#extra", "call": "SetActive"}]}],
       "children": [
        {"id": "mark", "name": "Mark", "components": [
          {"type": "RectTransform", "sizeDelta": [50, 50]}, {"type": "Image"}]}]},
      {"name": "Play", "components": [
        {"type": "RectTransform", "sizeDelta": [200, 100]},
        {"type": "Image"},
        {"type": "Button",
         "onClick": [{"target": "#label:TextLabel", "call": "SetText", "arg": "playing"},
                     {"target": "#bar:Image", "call": "SetColor", "arg": [1, 0, 0]}]}]}
    ]}
  ]}
]})";

class UiContentTest : public GestureFixture {
 protected:
  // The ASSERT_TRUE needs a function returning void, and a failure there leaves Load only, not the
  // test that called it.
  void Load(const std::string& scene) {
    content.WriteBuild({"Hud"});
    content.Write("scenes/Hud.json", scene);
    UseContent();
    ASSERT_TRUE(engine.LoadSceneNow("Hud")) << ErrorText();
  }
  // Press and release share one point, so this is a click and not a drag. The steps afterwards
  // keep the next tap from counting as part of a multi-tap.
  void Tap(Vector2 at) {
    Down(0, at);
    Up(0, at);
    Step(60);
  }
  // Gives each record as its object's path and the fields peculiar to it, such as
  // Canvas/Panel/Volume {"value":0.25}. Frame and time are dropped so that expectations do not
  // hang on timing.
  std::vector<std::string> UiRecords() const {
    std::vector<std::string> out;
    // Taken by value, because the erasing below edits the record.
    for (Json r : TraceOf("ui")) {
      // Must be read before "object" is erased.
      const std::string object = r["object"];
      r.erase("frame");
      r.erase("time");
      r.erase("kind");
      r.erase("object");
      out.push_back(object + " " + r.dump());
    }
    return out;
  }
};

TEST_F(UiContentTest, AnAuthoredHudIsLaidOutAndWorkedByThePointer) {
  Load(kHud);
  GameObject* extra = engine.Find("Extra");
  ASSERT_NE(extra, nullptr);
  auto* label = engine.FindObjectOfType<TextLabel>();
  // Found by name because the scene holds five Images; label, slider and toggle are each the only
  // one of their type.
  auto* bar = engine.Find("Bar")->GetComponent<Image>();
  auto* slider = engine.FindObjectOfType<Slider>();
  auto* toggle = engine.FindObjectOfType<Toggle>();
  ASSERT_TRUE(label && bar && slider && toggle);

  // Authored values out of range are read within it, without a record.
  EXPECT_EQ(bar->FillAmount(), 1.0f);
  EXPECT_EQ(slider->Value(), 1.0f);
  EXPECT_TRUE(toggle->IsOn());
  // Nothing is traced by loading, so the list compared at the end starts with the first tap.
  EXPECT_TRUE(UiRecords().empty());
  // The column, from the top of the padded panel down.
  EXPECT_EQ(label->GetComponent<RectTransform>()->PixelRect(), (Rect{10, 690, 400, 100}));
  // Each top edge is the previous bottom less the spacing of 10. The label's bottom is 800 - 10 -
  // 100 = 690, so the bar's is 690 - 10 - 50 = 630.
  EXPECT_EQ(bar->GetComponent<RectTransform>()->PixelRect(), (Rect{10, 630, 400, 50}));
  EXPECT_EQ(slider->GetComponent<RectTransform>()->PixelRect(), (Rect{10, 570, 400, 50}));
  EXPECT_EQ(toggle->GetComponent<RectTransform>()->PixelRect(), (Rect{10, 460, 100, 100}));

  Tap({60, 510});                      // the toggle's check mark
  // The track starts at x = 10 and is 400 wide, so the press at 110 gives 100 / 400 = 0.25 and the
  // two moves, to 210 and 310, give 0.5 and 0.75.
  Drag(1, {110, 595}, {310, 595}, 2);  // the slider: 0.25, then 0.5, 0.75
  Tap({110, 400});                     // the button
  EXPECT_FALSE(toggle->IsOn());
  // The toggle's and slider's listeners are authored without "arg", so they receive the event's
  // own value: false here, 0.75 for the bar. The button's calls carry their arguments.
  EXPECT_FALSE(extra->ActiveSelf());
  EXPECT_FLOAT_EQ(bar->FillAmount(), 0.75f);
  EXPECT_EQ(label->GetText(), "playing");
  EXPECT_EQ(bar->color, Color::Red());
  // Order matters: a slider's record precedes that of the bar its event sets. The calls to
  // SetActive and SetColor leave no ui record. Quarters are exact in binary, so they print without
  // rounding digits.
  EXPECT_EQ(UiRecords(), (std::vector<std::string>{
                             R"(Canvas/Panel/Sound {"isOn":false})",
                             R"(Canvas/Panel/Volume {"value":0.25})",
                             R"(Canvas/Panel/Bar {"fill":0.25})",
                             R"(Canvas/Panel/Volume {"value":0.5})",
                             R"(Canvas/Panel/Bar {"fill":0.5})",
                             R"(Canvas/Panel/Volume {"value":0.75})",
                             R"(Canvas/Panel/Bar {"fill":0.75})",
                             R"(Canvas/Panel/Label {"text":"playing"})",
                         }));
}

TEST_F(UiContentTest, WrongUiFieldsAreProblemsNamingTheirPlace) {
  content.WriteBuild({"Bad"});
  content.Write("scenes/Bad.json", R"({"objects": [{"name": "Canvas", "components": [
    {"type": "Canvas", "scaleMode": "Stretch"},
    {"type": "HorizontalLayoutGroup", "padding": {"lft": 1}, "childAlignment": "Middle"},
    {"type": "Image", "fillMethod": "Radial"}]}]})");
  UseContent();
  Engine scratch;
  std::vector<std::string> problems;
  // Only the path is kept, so this test does not depend on the messages' wording.
  for (const Problem& p : engine.GetContent()->CheckAll(scratch)) problems.push_back(p.path);
  // Compared unsorted, so the order is checked too: childAlignment comes before the unknown
  // padding key, although the scene has them the other way round.
  EXPECT_EQ(problems,
            (std::vector<std::string>{
                "/objects/0/components/0/scaleMode", "/objects/0/components/1/childAlignment",
                "/objects/0/components/1/padding/lft", "/objects/0/components/2/fillMethod"}));
}

// Three bad textures give two problems each, one at the field that names the file and one for the
// file itself. The seventh is the scene's reference to the template that fails because of them.
TEST_F(UiContentTest, AnImagesTextureIsCheckedAsAMaterialsIsAtItsField) {
  content.WriteBuild({"Hud"});
  // A whole eight-byte PNG signature with three bytes after it: recognised as a PNG, but too short
  // to hold a header.
  content.Write("textures/Dot.png", std::string("\x89PNG\r\n\x1a\n", 8) + "cut");
  content.Write("scenes/Hud.json", R"({"objects": [{"name": "Canvas",
    "components": [{"type": "Canvas"}], "children": [
      {"name": "A", "components": [{"type": "Image", "texture": "nothere.png"}]},
      {"name": "B", "template": "templates/Bar.json"}]}]})");
  // Texture paths are taken relative to textures/ unless they already start with it. Dot.png
  // therefore keeps its path, while the last one becomes textures/../../etc/x.png and climbs out
  // of the content folder.
  content.Write("templates/Bar.json", R"({"name": "Bar", "children": [
      {"name": "Fill", "components": [{"type": "Image", "texture": "textures/Dot.png"}]},
      {"name": "Back", "components": [{"type": "Image", "texture": "../../etc/x.png"}]}]})");
  UseContent();
  Engine scratch;
  std::vector<std::string> problems;
  for (const Problem& p : engine.GetContent()->CheckAll(scratch)) {
    const std::string root = content.Root().string() + "/";
    // Cuts off the content folder, which differs by machine; text that does not start with it is
    // kept whole.
    problems.push_back(p.ToString().substr(p.ToString().starts_with(root) ? root.size() : 0));
  }
  std::sort(problems.begin(), problems.end());
  EXPECT_EQ(problems,
            (std::vector<std::string>{
                "scenes/Hud.json: /objects/0/children/0/components/0/texture: "
                "\"textures/nothere.png\": asset \"textures/nothere.png\" could not be loaded",
                "scenes/Hud.json: /objects/0/children/1/template: template "
                "\"templates/Bar.json\" could not be loaded",
                "templates/Bar.json: /children/0/components/0/texture: \"textures/Dot.png\": "
                "asset \"textures/Dot.png\" could not be loaded",
                "templates/Bar.json: /children/1/components/0/texture: "
                "\"textures/../../etc/x.png\": asset \"textures/../../etc/x.png\" could not be "
                "loaded",
                "textures/../../etc/x.png: the path leaves the content folder",
                "textures/Dot.png: not a readable image: the PNG header is cut off or corrupt",
                "textures/nothere.png: file not found",
            }));
}

}  // namespace
}  // namespace tarn::test
