#include "framework/events/handlers/OnScreenTouchedHandler.h"

#include <algorithm>

#include "framework/helpers/MouseToTouchInputWrapper.h"
#include "platform/core/Engine.h"
#include "platform/core/KindBuilder.h"
#include "platform/input/PressBegin.h"

namespace tarn {

TARN_DEFINE_KIND(OnScreenTouchedHandler) {
  kind.Menu("Tarn/Core/Events/Handlers/Global/On Screen Touched Handler")
      .Header("Events")
      .Field("onTouch", &OnScreenTouchedHandler::onTouch)
      .Field("onTouchEnded", &OnScreenTouchedHandler::onTouchEnded);
}

void OnScreenTouchedHandler::Update() {
  Engine& engine = GetEngine();
  const uint64_t frame = engine.Time().FrameCount();
  // The count is asked again before each index: a listener may change what is read. One
  // may also switch the handler off, which ends the frame's raises at once.
  for (int i = 0; i < MouseToTouchInputWrapper::TouchCount(engine) && IsActiveAndEnabled(); ++i) {
    const Touch touch = MouseToTouchInputWrapper::GetTouch(engine, i);
    const bool began = touch.phase == TouchPhase::Began;
    const bool ended = touch.phase == TouchPhase::Ended;
    if (!began && !ended && touch.phase != TouchPhase::Canceled) continue;
    // A touch that begins again without having ended starts over.
    const bool wasOwn = std::erase(own_, touch.fingerId) > 0;
    if (began && HeardPressBegin(*this, frame)) {
      own_.push_back(touch.fingerId);
      onTouch.Invoke(touch.position);
    } else if (ended && wasOwn) {
      onTouchEnded.Invoke(touch.position);
    }
  }
}

void OnScreenTouchedHandler::OnDisable() {
  own_.clear();
}

}  // namespace tarn
