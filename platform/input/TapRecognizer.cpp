/*
 * Raises onTap with the lift position for each ended finger that passes a time limit and a
 * movement limit.
 */
#include "platform/input/TapRecognizer.h"

#include "platform/core/Engine.h"
#include "platform/core/KindBuilder.h"
#include "platform/input/Gestures.h"

namespace tarn {

TARN_DEFINE_KIND(TapRecognizer) {
  kind.Menu("Input/Tap Recognizer")
      .Header("Settings")
      .Field("maximumMovement", &TapRecognizer::maximumMovement)
      .Field("maximumDuration", &TapRecognizer::maximumDuration)
      .Header("Events")
      .Field("onTap", &TapRecognizer::onTap);
}

void TapRecognizer::Judge(const GestureFinger& finger) {
  if (finger.phase != TouchPhase::Ended || finger.age > maximumDuration) return;
  // This tests the farthest excursion, not the end point, so a finger that strays and comes back
  // is no tap.
  if (finger.farthest > GetEngine().GetScreen().OfShorterSide(maximumMovement)) return;
  onTap.Invoke(finger.position);
}

}  // namespace tarn
