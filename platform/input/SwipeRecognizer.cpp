/*
 * Turns a lifted finger into swipe events and exposes the thresholds and events as named fields.
 * Judge filters a finger by phase, age and straight-line length, raises onSwipe with the movement,
 * then lets SectorOf choose the one direction event to follow. Nothing is remembered between
 * fingers.
 */
#include "platform/input/SwipeRecognizer.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/KindBuilder.h"
#include "platform/input/Gestures.h"

namespace tarn {

TARN_DEFINE_KIND(SwipeRecognizer) {
  kind.Menu("Input/Swipe Recognizer")
      .Header("Settings")
      .Field("minimumDistance", &SwipeRecognizer::minimumDistance)
      .Field("maximumDuration", &SwipeRecognizer::maximumDuration)
      .Header("Events")
      .Field("onSwipe", &SwipeRecognizer::onSwipe)
      .Field("onSwipeUp", &SwipeRecognizer::onSwipeUp)
      .Field("onSwipeRight", &SwipeRecognizer::onSwipeRight)
      .Field("onSwipeDown", &SwipeRecognizer::onSwipeDown)
      .Field("onSwipeLeft", &SwipeRecognizer::onSwipeLeft);
}

SwipeSector SwipeRecognizer::SectorOf(Vector2 delta) {
  // Strict comparison, so ties fall through to the vertical test: (-80, 30) gives Left, (50, -50)
  // gives Down.
  if (std::abs(delta.x) > std::abs(delta.y))
    return delta.x > 0.0f ? SwipeSector::Right : SwipeSector::Left;
  return delta.y >= 0.0f ? SwipeSector::Up : SwipeSector::Down;
}

void SwipeRecognizer::Judge(const GestureFinger& finger) {
  if (finger.phase != TouchPhase::Ended || finger.age > maximumDuration) return;
  // Start to lift only: a finger that circles back near its start counts as short, however far it
  // travelled.
  const Vector2 delta = finger.position - finger.startPosition;
  const float least = GetEngine().GetScreen().OfShorterSide(minimumDistance);
  // A swipe of no length has no direction, whatever the minimum.
  if (delta == Vector2::Zero() || delta.Magnitude() < least) return;
  onSwipe.Invoke(delta);
  // An onSwipe listener may have switched it off.
  if (!IsActiveAndEnabled()) return;
  // Indexed by SwipeSector's value, so the order must match the enum: Right is 1 and picks
  // onSwipeRight.
  Event<>* const sectors[] = {&onSwipeUp, &onSwipeRight, &onSwipeDown, &onSwipeLeft};
  sectors[static_cast<int>(SectorOf(delta))]->Invoke();
}

}  // namespace tarn
