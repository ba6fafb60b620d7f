#include "platform/input/GestureRecognizer.h"

#include "platform/core/KindBuilder.h"
#include "platform/input/Gestures.h"
#include "platform/input/PressBegin.h"

namespace tarn {

TARN_DEFINE_ABSTRACT_KIND(GestureRecognizer) {}

void GestureRecognizer::OnEnable() {
  reports_ = Gestures::Of(GetEngine()).AddListener([this](const GestureReport& report) {
    // A listener of this report may switch the recognizer off half-way.
    for (const GestureFinger& finger : report.fingers)
      if (HeardPressBegin(*this, finger.downFrame)) Judge(finger);
  });
}

void GestureRecognizer::OnDisable() {
  reports_.Disconnect();
}

}  // namespace tarn
