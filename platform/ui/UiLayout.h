#pragma once
// UiLayout: resolves the rectangles of a canvas's elements, from the canvas down, and
// writes each element's place into its Transform (see RectTransform). A child object
// without a RectTransform is laid out as one that fills its parent (anchors 0 to 1, no
// size delta, pivot at the centre). Inactive objects and their children are skipped and
// keep their last rectangles. Laying out again without changes changes nothing.

#include "platform/math/Rect.h"

namespace tarn {

class Canvas;
class RectTransform;
class Transform;

class UiLayout {
 public:
  /// Lays out the whole of `canvas` (a root canvas) for the engine's screen.
  static void LayOut(Canvas& canvas);
  /// Lays out the root canvas above `element` if it is active and enabled; otherwise
  /// places `element` alone (its size delta around its pivot at the Transform).
  static void LayOutAround(RectTransform& element);
  /// The root canvas above `element` (or on it), or null.
  static Canvas* RootCanvasOf(const Transform& element);
  /// `local` (in `t`'s own units, relative to its pivot) in screen pixels.
  static Rect ToPixels(const Transform& t, const Rect& local);

 private:
  static void LayOutChildren(Transform& parent, const Rect& parentRect);
};

}  // namespace tarn
