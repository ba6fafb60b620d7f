#include "platform/ui/Slider.h"

#include <gtest/gtest.h>

#include <cmath>

#include <limits>
#include <vector>

#include "platform/ui/Image.h"
#include "tests/platform/ui/UiFixture.h"

namespace tarn::test {
namespace {

// A slider whose track is 400 by 40 pixels at (100, 500), over an image that takes
// presses, with a fill and a handle; every value it reports is kept.
class SliderTest : public UiFixture {
 protected:
  SliderTest() { slider = &MakeSlider("Slider", {100, 500}, {400, 40}, false); }

  Slider& MakeSlider(std::string name, Vector2 corner, Vector2 size, bool vertical) {
    RectTransform& track = Box(std::move(name), corner, size);
    track.GetGameObject().AddComponent<Image>();
    Slider& s = track.GetGameObject().AddComponent<Slider>();
    if (vertical) s.direction = SliderDirection::BottomToTop;
    s.fillRect =
        &Element("Fill", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}, &track.GetTransform());
    // The handle spans the track across its axis and is 20 long along it.
    s.handleRect =
        &Element("Handle", {0, 0}, vertical ? Vector2{1, 0} : Vector2{0, 1}, {0, 0},
                 vertical ? Vector2{0, 20} : Vector2{20, 0}, {0.5f, 0.5f}, &track.GetTransform());
    s.handleRect->GetGameObject().AddComponent<Image>();
    connections.push_back(s.onValueChanged.AddListener([this](float v) { reported.push_back(v); }));
    return s;
  }
  std::vector<Json> TracedValues() const {
    std::vector<Json> out;
    for (const Json& r : TraceOf("ui")) out.push_back(r["value"]);
    return out;
  }

  Slider* slider = nullptr;
  std::vector<float> reported;
  std::vector<Connection> connections;
};

TEST_F(SliderTest, TheValueIsKeptWithinTheBoundsAndRoundedToWholeNumbers) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    float min, max;
    bool whole;
    float written, kept;
  };
  const Case cases[] = {
      {"inside", 0, 1, false, 0.5f, 0.5f},
      {"below", 0, 1, false, -1, 0},
      {"above", 0, 1, false, 2, 1},
      {"whole, rounded down", 0, 10, true, 3.4f, 3},
      {"whole, a half rounds away from zero", 0, 10, true, 3.5f, 4},
      {"whole, above", 0, 10, true, 12.7f, 10},
      {"whole bounds are rounded too", 0.4f, 2.6f, true, 2.6f, 3},
      {"bounds given the wrong way round", 10, 0, false, 5, 5},
      {"below bounds given the wrong way round", 10, 0, false, -3, 0},
      {"NaN reads as the lower bound", 2, 8, false, kNaN, 2},
      {"a health below the minimum shows the minimum", 0, 100, false, -25, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Slider& s = Make(c.name, &canvas.GetTransform()).AddComponent<Slider>();
    s.SetMinValue(c.min);
    s.SetMaxValue(c.max);
    s.SetWholeNumbers(c.whole);
    s.SetValue(c.written);
    EXPECT_EQ(s.Value(), c.kept);
  }
}

TEST_F(SliderTest, EachChangeRaisesTheEventAndIsTracedButRepeatsAreNot) {
  slider->SetValue(0.25f);
  slider->SetValue(0.25f);
  slider->SetValue(7);     // kept as 1
  slider->SetValue(1.5f);  // still 1: no change
  slider->SetValueWithoutNotify(0.5f);
  slider->SetMaxValue(0.4f);  // the value moves down to the new maximum
  slider->SetMinValue(0.1f);  // the value stays
  EXPECT_EQ(reported, (std::vector<float>{0.25f, 1, 0.4f}));
  EXPECT_EQ(TracedValues(), (std::vector<Json>{0.25, 1.0, 0.5, 0.4}));
  const auto events = TraceOf("event");
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0]["object"], "Canvas/Slider");
  EXPECT_EQ(events[0]["event"], "onValueChanged");
  EXPECT_EQ(TraceOf("ui")[0]["object"], "Canvas/Slider");
}

TEST_F(SliderTest, TheFillStretchesToTheValueAndTheHandleSitsThere) {
  slider->SetMinValue(10);
  slider->SetMaxValue(20);
  slider->SetValue(12.5f);
  EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.25f);
  const Rect fill = slider->fillRect->PixelRect();
  EXPECT_EQ(slider->fillRect->AnchorMax(), (Vector2{0.25f, 1}));
  EXPECT_NEAR(fill.x, 100, 1e-3f);
  EXPECT_NEAR(fill.width, 100, 1e-3f);
  EXPECT_NEAR(fill.height, 40, 1e-3f);
  const Rect handle = slider->handleRect->PixelRect();
  EXPECT_NEAR(handle.x + handle.width / 2, 200, 1e-3f);

  slider->direction = SliderDirection::RightToLeft;
  slider->SetValue(15);
  EXPECT_NEAR(slider->fillRect->PixelRect().x, 300, 1e-3f);
  EXPECT_NEAR(slider->fillRect->PixelRect().width, 200, 1e-3f);
}

TEST_F(SliderTest, APressPutsTheValueAtTheFingerAndADragFollowsItAlongTheAxis) {
  Down(0, {200, 520});  // a quarter along the track
  EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
  Move(0, {400, 900});  // off the track sideways: only the axis counts
  EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
  Move(0, {900, 520});  // beyond its end
  EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
  Up(0, {900, 520});
  EXPECT_EQ(reported, (std::vector<float>{0.25f, 0.75f, 1.0f}));

  // Upwards, whole numbers, from a press on the handle (a part of the slider).
  Slider& column = MakeSlider("Column", {600, 500}, {40, 400}, true);
  column.SetMaxValue(4);
  column.SetWholeNumbers(true);
  column.SetValue(4);
  reported.clear();
  const Rect handle = column.handleRect->PixelRect();
  EXPECT_NEAR(handle.y, 890, 1e-3f);
  Down(1, handle.Center());  // at the top already: no change
  Move(1, {500, 610});       // 110 of 400 up: 1.1 rounds to 1
  Up(1, {500, 610});
  EXPECT_EQ(reported, (std::vector<float>{1}));

  // Bounds that are no whole numbers: the track spans the rounded ones (1 to 3), so 30 %
  // along is 1.6, which rounds to 2.
  column.SetMinValue(0.6f);
  column.SetMaxValue(2.6f);
  reported.clear();
  Down(3, {620, 620});
  Up(3, {620, 620});
  EXPECT_EQ(reported, (std::vector<float>{2}));
  // Rounded up to zero from below, the value is 0, not -0.
  column.SetMinValue(-0.4f);
  column.SetValue(-0.4f);
  EXPECT_FALSE(std::signbit(column.Value()));

  // Not interactable: the pointer does nothing.
  column.SetInteractable(false);
  Drag(2, {620, 510}, {620, 890}, 3);
  EXPECT_EQ(column.Value(), 0);
}

}  // namespace
}  // namespace tarn::test
