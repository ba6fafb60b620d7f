/*
 * Keeps one joystick value up to date from gesture reports: a listener, connected only while the
 * component is enabled, passes them to Follow, which tracks a single finger and sends changes
 * through Set to the input service.
 */
#include "platform/input/Joystick.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/KindBuilder.h"
#include "platform/input/Gestures.h"
#include "platform/input/PressBegin.h"

namespace tarn {

TARN_DEFINE_KIND(Joystick) {
  kind.Menu("Input/Joystick")
      .Header("Settings")
      .Field("area", &Joystick::area)
      .Field("radius", &Joystick::radius);
}

void Joystick::OnEnable() {
  reports_ = Gestures::Of(GetEngine()).AddListener([this](const GestureReport& report) {
    if (IsActiveAndEnabled()) Follow(report);
  });
}

void Joystick::OnDisable() {
  reports_.Disconnect();
  held_ = false;
  Set(Vector2::Zero());
}

void Joystick::Follow(const GestureReport& report) {
  for (const GestureFinger& f : report.fingers) {
    if (!held_ && f.phase == TouchPhase::Began && HeardPressBegin(*this, f.downFrame) &&
        area.Contains(f.position)) {
      held_ = true;
      finger_ = f.id;
      start_ = f.position;
    }
    // The finger that has just taken the joystick also passes here, so its first value is a zero
    // offset.
    if (!held_ || f.id != finger_) continue;
    if (f.phase == TouchPhase::Ended || f.phase == TouchPhase::Canceled) {
      held_ = false;
      Set(Vector2::Zero());
    } else {
      // With radius 100, an offset of (30, 40) gives (0.3, 0.4), while (300, 400) gives (3, 4),
      // cut to (0.6, 0.8).
      Set(Vector2::ClampMagnitude((f.position - start_) / std::max(radius, 1.0f), 1.0f));
    }
  }
}

void Joystick::Set(Vector2 value) {
  if (value == value_) return;
  value_ = value;
  GetEngine().GetInput().PushDerived(JoystickEvent{value});
}

}  // namespace tarn
