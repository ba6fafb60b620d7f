/*
 * Turns sampled touches or mouse buttons into down, drag and click calls on components. A hook on
 * the input's sampling runs Route, which translates the device state into Down, Move, Up and
 * Cancel. These share presses_, where a pointer's press lives from Down until Up or Cancel,
 * carrying its hit, its drag receiver and how far it has strayed. Pick chooses what lies under a
 * point, ReceiverOf finds the object that answers for it, and Deliver calls that object's
 * components.
 */
#include "platform/input/PointerRouter.h"

#include <algorithm>
#include <exception>

#include "platform/core/Engine.h"
#include "platform/input/IDragHandler.h"
#include "platform/input/IPointerClickHandler.h"
#include "platform/input/IPointerDownHandler.h"
#include "platform/input/PressBegin.h"

namespace tarn {

PointerRouter& PointerRouter::Of(Engine& engine) {
  auto& router = engine.Global<PointerRouter>();
  // A null engine_ marks the first call, so the hook is added once however often Of is called.
  if (router.engine_ == nullptr) {
    router.engine_ = &engine;
    // The router lives as long as the engine's globals, which outlive its input's hooks.
    engine.GetInput().AddSampleHook([&router] { router.Route(); });
  }
  return router;
}

void PointerRouter::Add(Raycaster& raycaster) {
  // Removing first keeps a raycaster from being listed twice; adding it again moves it to the end,
  // where it loses exact ties in Pick.
  Remove(raycaster);
  raycasters_.emplace_back(&raycaster);
}

void PointerRouter::Remove(Raycaster& raycaster) {
  // Handles whose raycaster is gone are swept out here too.
  std::erase_if(raycasters_, [&](const Handle<Raycaster>& h) {
    return h.Get() == nullptr || h.Get() == &raycaster;
  });
}

bool PointerRouter::Raycast(Vector2 screen, RaycastResult& result) {
  return Pick(screen, result) != nullptr;
}

Raycaster* PointerRouter::Pick(Vector2 screen, RaycastResult& result) {
  result = RaycastResult{};
  Raycaster* found = nullptr;
  int bestOrder = 0;
  float bestDepth = 0.0f;
  // A copy: a raycaster's query may not change the list, but a destroyed one reads null.
  const std::vector<Handle<Raycaster>> raycasters = raycasters_;
  for (const Handle<Raycaster>& h : raycasters) {
    Raycaster* raycaster = h.Get();
    if (raycaster == nullptr || !raycaster->IsActiveAndEnabled()) continue;
    RaycastResult candidate;
    if (!raycaster->Raycast(screen, candidate) || !candidate.IsValid()) continue;
    const int order = raycaster->RoutingOrder();
    const float depth = raycaster->Depth();
    // Lower routing order wins, then greater depth, then shorter distance: order 0 at depth 1
    // beats order 1 at depth 5. On a full tie the raycaster listed earlier stays.
    const bool better =
        !found || order < bestOrder ||
        (order == bestOrder &&
         (depth > bestDepth || (depth == bestDepth && candidate.distance < result.distance)));
    if (!better) continue;
    found = raycaster;
    bestOrder = order;
    bestDepth = depth;
    result = candidate;
  }
  return found;
}

void PointerRouter::Route() {
  if (engine_->GetInput().TouchSupported())
    RouteTouches();
  else
    RouteMouse();
}

void PointerRouter::RouteTouches() {
  const Input& input = engine_->GetInput();
  for (const Touch& touch : input.Touches()) {
    switch (touch.phase) {
      case TouchPhase::Began:
        Down(touch.fingerId, PointerButton::Left, touch.position, touch.deltaPosition);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        Move(touch.fingerId, touch.position, touch.deltaPosition);
        break;
      case TouchPhase::Ended:
        // At least 1 is passed, because Up takes 0 to mean that it must count the clicks itself.
        Up(touch.fingerId, touch.position, touch.deltaPosition, std::max(touch.tapCount, 1));
        break;
      case TouchPhase::Canceled:
        Cancel(touch.fingerId);
        break;
    }
  }
}

void PointerRouter::RouteMouse() {
  const Input& input = engine_->GetInput();
  const Vector3 mouse = input.MousePosition();
  const Vector2 position{mouse.x, mouse.y};
  // The first frame has no earlier position to compare with, so its delta is zero rather than a
  // jump from the origin.
  const Vector2 delta = mouseSeen_ ? position - mouseLast_ : Vector2{};
  mouseLast_ = position;
  mouseSeen_ = true;
  constexpr int kIds[3] = {PointerEventData::kMouseLeft, PointerEventData::kMouseRight,
                           PointerEventData::kMouseMiddle};
  for (int b = 0; b < Input::kMouseButtons; ++b) {
    const int id = kIds[b];
    const auto button = static_cast<PointerButton>(b);
    const bool down = input.GetMouseButtonDown(b);
    const bool up = input.GetMouseButtonUp(b);
    // Both in one frame is a press released in place: the input never shows a
    // release and a new press together.
    if (down)
      Down(id, button, position, delta);
    else if (input.GetMouseButton(b))
      Move(id, position, delta);
    if (up) Up(id, position, delta, 0);
  }
}

void PointerRouter::Down(int pointerId, PointerButton button, Vector2 position, Vector2 delta) {
  // A press left over from the same pointer is dropped, so presses_ holds at most one per id, as
  // the search in Up relies on.
  Cancel(pointerId);
  Press press;
  press.frame = engine_->Time().FrameCount();
  press.data.pointerId = pointerId;
  press.data.button = button;
  press.data.position = position;
  press.data.delta = delta;
  press.data.pressPosition = position;
  const Raycaster* raycaster = Pick(position, press.data.pointerPressRaycast);
  press.data.pointerCurrentRaycast = press.data.pointerPressRaycast;
  press.bubbles = raycaster != nullptr && raycaster->BubblesToParents();
  GameObject* hit = press.data.pointerPressRaycast.gameObject.Get();
  // The drag receiver is settled at the press, so drags keep going to it after the pointer has
  // left the object.
  press.dragReceiver = ReceiverOf<IDragHandler>(hit, press.bubbles, press.frame);
  presses_.push_back(press);
  const PointerEventData data = press.data;
  Deliver<IPointerDownHandler>(ReceiverOf<IPointerDownHandler>(hit, press.bubbles, press.frame),
                               press.frame, "OnPointerDown",
                               [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void PointerRouter::Move(int pointerId, Vector2 position, Vector2 delta) {
  for (Press& press : presses_) {
    if (press.data.pointerId != pointerId) continue;
    const bool moved = position != press.data.position;
    press.data.position = position;
    press.data.delta = delta;
    // The greatest distance is kept, not the current one: a pointer that strays 50 pixels and
    // comes back still counts as 50 when Up decides between drag and click.
    press.farthest = std::max(press.farthest, (position - press.data.pressPosition).Magnitude());
    if (!moved) continue;
    const PointerEventData data = press.data;
    Deliver<IDragHandler>(press.dragReceiver.Get(), press.frame, "OnDrag",
                          [&](IDragHandler& h) { h.OnDrag(data); });
  }
}

void PointerRouter::Up(int pointerId, Vector2 position, Vector2 delta, int clickCount) {
  auto it = std::find_if(presses_.begin(), presses_.end(),
                         [&](const Press& p) { return p.data.pointerId == pointerId; });
  if (it == presses_.end()) return;
  // The lift's own movement goes through Move first, so it counts towards farthest and its OnDrag
  // comes before any click. The press is copied only after that, and erased before the early
  // returns so that none outlives its pointer.
  Move(pointerId, position, delta);
  Press press = *it;
  presses_.erase(it);
  if (press.farthest > engine_->GetScreen().OfShorterSide(kDragThreshold)) return;
  PointerEventData& data = press.data;
  GameObject* pressed = ReceiverOf<IPointerClickHandler>(data.pointerPressRaycast.gameObject.Get(),
                                                         press.bubbles, press.frame);
  if (pressed == nullptr) return;
  const Raycaster* raycaster = Pick(position, data.pointerCurrentRaycast);
  const bool bubbles = raycaster != nullptr && raycaster->BubblesToParents();
  // Comparing receivers rather than hit objects lets a press on one child and a lift over its
  // sibling still click their common parent, provided both hits bubble. Without bubbling, the hit
  // object itself must be the same.
  if (ReceiverOf<IPointerClickHandler>(data.pointerCurrentRaycast.gameObject.Get(), bubbles,
                                       press.frame) != pressed)
    return;
  const float now = static_cast<float>(engine_->Time().UnscaledTime());
  data.clickTime = now;
  data.clickCount = clickCount > 0 ? clickCount : CountClick(data.button, position, now);
  Deliver<IPointerClickHandler>(pressed, press.frame, "OnPointerClick",
                                [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
}

void PointerRouter::Cancel(int pointerId) {
  std::erase_if(presses_, [&](const Press& p) { return p.data.pointerId == pointerId; });
}

// Only completed clicks get here, each measured against the one before it with the same button,
// not against the first of the series. Three clicks, each close enough to the last, give 1, 2, 3;
// a late or distant fourth gives 1 again.
int PointerRouter::CountClick(PointerButton button, Vector2 position, float now) {
  LastClick& last = lastClicks_[static_cast<int>(button)];
  const bool again = last.time >= 0.0f && now - last.time <= Input::kMultiTapSeconds &&
                     (position - last.position).Magnitude() <= Input::kMultiTapPixels;
  last.count = again ? last.count + 1 : 1;
  last.time = now;
  last.position = position;
  return last.count;
}

bool PointerRouter::Takes(const Component& c, uint64_t pressFrame) {
  return HeardPressBegin(c, pressFrame) && !c.IsDestroying();
}

template <class I>
GameObject* PointerRouter::ReceiverOf(GameObject* hit, bool bubbles, uint64_t pressFrame) {
  // Without bubbling the hit object is returned even if it has no I; Deliver then finds nobody to
  // call. With bubbling, the nearest object upwards with a component that takes this press is
  // chosen.
  if (!bubbles || hit == nullptr) return hit;
  for (GameObject* o = hit; o != nullptr;) {
    for (const auto& c : o->Components())
      if (dynamic_cast<I*>(c.get()) != nullptr && Takes(*c, pressFrame)) return o;
    const Transform* parent = o->GetTransform().Parent();
    o = parent != nullptr ? &parent->GetGameObject() : nullptr;
  }
  return nullptr;
}

template <class I, class Call>
void PointerRouter::Deliver(GameObject* target, uint64_t pressFrame, const char* what, Call call) {
  if (target == nullptr) return;
  // Receivers are gathered as handles before any is called, so a handler that adds or destroys
  // components cannot upset the loop; one added meanwhile does not get this event.
  std::vector<Handle<Component>> receivers;
  for (const auto& c : target->Components())
    if (dynamic_cast<I*>(c.get()) != nullptr) receivers.emplace_back(c.get());
  // A receiver may disable or deactivate the others; each is checked when its turn comes.
  for (const Handle<Component>& h : receivers) {
    Component* c = h.Get();
    if (c == nullptr || !Takes(*c, pressFrame)) continue;
    try {
      call(dynamic_cast<I&>(*c));
    } catch (...) {
      engine_->ReportFailure(c, what, std::current_exception());
    }
  }
}

}  // namespace tarn
