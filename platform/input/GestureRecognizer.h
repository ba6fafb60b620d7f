#pragma once
// GestureRecognizer: the base of components that judge the fingers of the gesture layer.
// While enabled and active it hears every report and hands Judge each finger that went
// down while it listened (HeardPressBegin); one it missed the press of is never judged.

#include "platform/core/Connection.h"
#include "platform/scene/Component.h"

namespace tarn {

struct GestureFinger;

class GestureRecognizer : public Component {
  TARN_KIND(GestureRecognizer, Component)

 protected:
  GestureRecognizer() = default;
  /// One finger of this frame's report (listed from the frame it goes down to the one
  /// it lifts in), pressed while the recognizer listened.
  virtual void Judge(const GestureFinger& finger) = 0;

  void OnEnable() override;
  void OnDisable() override;

 private:
  Connection reports_;
};

}  // namespace tarn
