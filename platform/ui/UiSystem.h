#pragma once
// UiSystem: the engine's record of its enabled canvases. Once per frame, at the drawing
// stage, it lays out every root canvas, so that UI elements' Transforms show where they
// are; a renderer asks it for the frame's draw list there. Canvases are drawn by rising
// sortingOrder, ties in the order they were enabled; inside one, elements in hierarchy
// order (a parent before its children), and on one object its graphics in component
// order. Only graphics enabled on active objects are drawn, a toggle's hidden check mark
// not.

#include <functional>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/ui/UiDrawList.h"

namespace tarn {

class Canvas;
class Engine;
class Graphic;

class UiSystem {
 public:
  /// The engine's system; the first call hooks it into the frame's drawing stage.
  static UiSystem& Of(Engine& engine);

  /// Lays out every enabled root canvas.
  void LayOut();
  /// Lays out, then lists what to draw.
  UiDrawList BuildDrawList();
  /// The enabled root canvases on active objects, in drawing order.
  std::vector<Canvas*> Canvases() const;
  /// Calls `visit` for every graphic of `canvas` that is drawn, in drawing order (it
  /// does not lay out).
  static void ForEachDrawn(Canvas& canvas, const std::function<void(Graphic&)>& visit);

 private:
  friend class Canvas;
  void Add(Canvas& canvas);
  void Remove(Canvas& canvas);

  Engine* engine_ = nullptr;
  std::vector<Handle<Canvas>> canvases_;  // in the order they were enabled
};

}  // namespace tarn
