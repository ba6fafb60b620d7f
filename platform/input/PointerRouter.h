#pragma once
// PointerRouter: the engine's routing of clicks to objects. Once per frame, right after
// the input is sampled and before the gesture report (Gestures), it follows every
// pointer: the touches on a touch screen, else the three mouse buttons at the mouse
// position. When a pointer goes down it asks the raycasters (see Raycaster for their
// order) what lies under it; when it comes up it asks again. That is a click when both
// found the same object and the pointer never went farther than kDragThreshold from
// where it went down; a canceled touch is never one.
// The click goes to the components of that object that implement IPointerClickHandler
// and are enabled on an active object, in the object's component order, within the
// frame of the release. A press and release between two frames can be a click.
// The same way, IPointerDownHandler components hear the press in its first frame, and
// IDragHandler components of the object pressed hear every move while it is held.
// The receiving object is the one hit, except for raycasters that bubble (UI): there it
// is the nearest object up from the hit one, itself included, with an enabled receiver
// of that event, and a click needs the press and the release to reach the same one.
// Every event of a press goes only to receivers that heard it go down (HeardPressBegin):
// one enabled, or switched off and on, while the pointer is held takes none of it.

#include <cstdint>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/input/PointerEventData.h"
#include "platform/input/Raycaster.h"

namespace tarn {

class Engine;

class PointerRouter {
 public:
  /// Farthest a pointer may go from where it went down and still click, as a fraction
  /// of the screen's shorter side (32.4 pixels on a 1080 by 1920 screen).
  static constexpr float kDragThreshold = 0.03f;

  /// The engine's router; the first call hooks it to the input sample.
  static PointerRouter& Of(Engine& engine);

  /// Raycasters add themselves while enabled; adding one twice keeps one entry.
  void Add(Raycaster& raycaster);
  void Remove(Raycaster& raycaster);
  /// The one result the routing order keeps for `screen`; false, with `result` cleared,
  /// when nothing is hit.
  bool Raycast(Vector2 screen, RaycastResult& result);

 private:
  struct Press {
    PointerEventData data;
    uint64_t frame = 0;     // the frame it went down in
    float farthest = 0.0f;  // pixels from the press position, over the whole press
    bool bubbles = false;   // the raycaster that found the pressed object bubbles
    Handle<GameObject> dragReceiver;
  };
  struct LastClick {
    float time = -1.0f;
    Vector2 position;
    int count = 0;
  };

  /// Raycast, also giving the raycaster whose result was kept (null when none).
  Raycaster* Pick(Vector2 screen, RaycastResult& result);
  void Route();
  void RouteTouches();
  void RouteMouse();
  void Down(int pointerId, PointerButton button, Vector2 position, Vector2 delta);
  void Move(int pointerId, Vector2 position, Vector2 delta);
  /// `clickCount` 0: counted here from the previous clicks of this button.
  void Up(int pointerId, Vector2 position, Vector2 delta, int clickCount);
  void Cancel(int pointerId);
  int CountClick(PointerButton button, Vector2 position, float now);
  /// The object that takes events of handler kind I of a press made in `pressFrame` for a
  /// hit on `hit` (see above).
  template <class I>
  static GameObject* ReceiverOf(GameObject* hit, bool bubbles, uint64_t pressFrame);
  /// Calls `call` on every I of `target` that heard the press of `pressFrame` go down, in
  /// component order, each in its own failure boundary named `what`.
  template <class I, class Call>
  void Deliver(GameObject* target, uint64_t pressFrame, const char* what, Call call);
  /// Whether `c` may take an event of a press made in `pressFrame`.
  static bool Takes(const Component& c, uint64_t pressFrame);

  Engine* engine_ = nullptr;
  std::vector<Handle<Raycaster>> raycasters_;
  std::vector<Press> presses_;
  LastClick lastClicks_[3];
  Vector2 mouseLast_;
  bool mouseSeen_ = false;
};

}  // namespace tarn
