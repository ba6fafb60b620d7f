#include "framework/events/handlers/OnScreenTouchedHandler.h"

#include "framework/helpers/MouseToTouchInputWrapper.h"
#include "platform/core/KindBuilder.h"

namespace tarn {

TARN_DEFINE_KIND(OnScreenTouchedHandler) {
  kind.Menu("Tarn/Core/Events/Handlers/Global/On Screen Touched Handler")
      .Header("Events")
      .Field("onTouch", &OnScreenTouchedHandler::onTouch)
      .Field("onTouchEnded", &OnScreenTouchedHandler::onTouchEnded);
}

void OnScreenTouchedHandler::Update() {
  Engine& engine = GetEngine();
  // The count is asked again before each index: a listener may change what is read.
  for (int i = 0; i < MouseToTouchInputWrapper::TouchCount(engine); ++i) {
    const Touch touch = MouseToTouchInputWrapper::GetTouch(engine, i);
    if (touch.phase == TouchPhase::Began) onTouch.Invoke(touch.position);
    if (touch.phase == TouchPhase::Ended) onTouchEnded.Invoke(touch.position);
  }
}

}  // namespace tarn
