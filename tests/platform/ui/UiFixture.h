#pragma once
// UiFixture: a 1080 by 1920 touch screen with a canvas authored for that resolution (one
// canvas unit is one pixel until a test changes the screen), and helpers that add
// elements with their layout in one line.

#include <string>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/platform/input/GestureFixture.h"

namespace tarn::test {

class UiFixture : public GestureFixture {
 protected:
  UiFixture() : canvas(Make("Canvas").AddComponent<Canvas>()) {}

  /// An element under `parent` (the canvas when null).
  RectTransform& Element(std::string name, Vector2 anchorMin, Vector2 anchorMax,
                         Vector2 anchoredPosition, Vector2 sizeDelta, Vector2 pivot = {0.5f, 0.5f},
                         Transform* parent = nullptr) {
    GameObject& o = Make(std::move(name), parent != nullptr ? parent : &canvas.GetTransform());
    auto& rt = o.AddComponent<RectTransform>();
    rt.SetAnchorMin(anchorMin);
    rt.SetAnchorMax(anchorMax);
    rt.SetPivot(pivot);
    rt.SetSizeDelta(sizeDelta);
    rt.SetAnchoredPosition(anchoredPosition);
    return rt;
  }
  /// A fixed-size element of `size` with its bottom-left corner at `corner` (pixels from
  /// the canvas's bottom-left corner while the scale is 1).
  RectTransform& Box(std::string name, Vector2 corner, Vector2 size, Transform* parent = nullptr) {
    return Element(std::move(name), {0, 0}, {0, 0}, corner, size, {0, 0}, parent);
  }

  Canvas& canvas;
};

}  // namespace tarn::test
