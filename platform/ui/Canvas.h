#pragma once
// Canvas: the root of a screen-space UI. Its rectangle covers the whole screen, origin at
// the bottom-left corner; the elements below it (children with a RectTransform) are laid
// out inside it, drawn over the 3D world in hierarchy order (a parent before its
// children, later siblings on top), and take presses through the UiRaycaster it
// requires.
//
// Scale: with ScaleWithScreenSize, one canvas unit is `scale` pixels, where scale blends
// the screen's width and height ratios to the reference resolution geometrically:
// (width / refWidth)^(1 - match) * (height / refHeight)^match, with match =
// matchWidthOrHeight (0: by width, 1: by height). With ConstantPixelSize, scale is
// scaleFactor. Out-of-range values are read as the nearest valid one (match 0 to 1,
// reference sides at least 1, scale factor 0.0001 to kMaxScaleFactor); an authored scale
// factor above kMaxScaleFactor is a problem of its file.
//
// Its own placement is layout's: the Transform is put at world position 0, unrotated,
// with a world scale of `scale`, so that a child's world position is its screen pixel.
// A Canvas below another Canvas is laid out as a plain element of the outer one.

#include <cstdint>
#include <string>

#include "platform/core/EnumTraits.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"

namespace tarn {

struct Screen;

enum class CanvasScaleMode : uint8_t { ConstantPixelSize, ScaleWithScreenSize };
TARN_ENUM(CanvasScaleMode, {"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
          {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize});

class Canvas final : public Component {
  TARN_KIND(Canvas, Component)

 public:
  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  /// Pixels of the screen the UI is authored for.
  Vector2 referenceResolution{1080.0f, 1920.0f};
  /// 0 scales by width, 1 by height, in between a blend.
  float matchWidthOrHeight = 0.0f;
  static constexpr float kMinScaleFactor = 0.0001f;
  /// Beyond this one unit outgrows any screen, and rectangles near the float range no
  /// longer lay out, draw and hit alike.
  static constexpr float kMaxScaleFactor = 1000.0f;

  /// Pixels per canvas unit with ConstantPixelSize.
  float scaleFactor = 1.0f;
  /// Canvases are drawn in rising order (ties: the one enabled first below); a press
  /// goes to the highest that has a target under it.
  int sortingOrder = 0;

  /// Pixels per canvas unit on `screen`.
  float ScaleOn(const Screen& screen) const;
  /// No Canvas above it: it lays out, draws and takes presses for its elements.
  bool IsRoot() const;

  std::string ScaleFactorProblem() const;
  /// A second Canvas on one object would lay the same elements out twice, at two scales,
  /// and draw them twice: authored data may give an object one.
  std::string SecondCanvasProblem() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace tarn
