/*
 * Moves an object along a spline by turning speed and scaled frame time into a step along the
 * path's length. Restart() sets the starting distance, then each Update() has Advance() work out
 * the new distance and Place() write it to the transform. The two share distance_ and heading_,
 * and positioned_ keeps Advance() from running before a start has been placed.
 */
#include "platform/splines/SplineFollower.h"

#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/KindBuilder.h"
#include "platform/math/Mathf.h"
#include "platform/scene/Transform.h"
#include "platform/splines/SplineComputer.h"

namespace tarn {

TARN_DEFINE_KIND(SplineFollower) {
  kind.Menu("Splines/Spline Follower")
      .Header("Settings")
      .Field("spline", &SplineFollower::spline)
      .Field("speed", &SplineFollower::speed)
      .Field("follow", &SplineFollower::follow)
      .Field("wrapMode", &SplineFollower::wrapMode)
      .Field("startPosition", &SplineFollower::startPosition)
      .Field("rotate", &SplineFollower::rotate)
      .Header("Events")
      .Field("onEndReached", &SplineFollower::onEndReached)
      .Op<&SplineFollower::StartFollowing>("StartFollowing")
      .Op<&SplineFollower::StopFollowing>("StopFollowing")
      .Op<&SplineFollower::SetSpeed>("SetSpeed")
      .Op<&SplineFollower::Restart>("Restart");
}

// Null means there is nothing to move along this frame. Only a missing spline is logged here,
// since the computer reports a path with too few points itself.
SplineComputer* SplineFollower::Usable() {
  SplineComputer* path = spline.Get();
  if (path == nullptr) {
    if (!missingLogged_) {
      missingLogged_ = true;
      GetEngine().GetLog().Error("SplineFollower has no spline to follow", GetGameObject().Path(),
                                 std::string(GetKind().Name()));
    }
    return nullptr;
  }
  missingLogged_ = false;
  return path->Usable() ? path : nullptr;
}

void SplineFollower::Restart() {
  // Cleared first, so without a usable path Update() keeps trying Restart() until one appears.
  positioned_ = false;
  ended_ = false;
  heading_ = 1.0f;
  if (SplineComputer* path = follow ? Usable() : nullptr) {
    // Code may have written a value the loader would refuse.
    const float start = std::isfinite(startPosition) ? Clamp01(startPosition) : 0.0f;
    distance_ = start * path->Length();
    positioned_ = true;
    Place(*path);
  }
}

void SplineFollower::Start() {
  if (follow) Restart();
}

void SplineFollower::Update() {
  // Removed this frame: it stops now, not at the end of the frame.
  if (!follow || IsDestroying()) return;
  SplineComputer* path = Usable();
  if (path == nullptr) return;
  // The frame that places the follower does not also move it.
  if (!positioned_) return Restart();
  Advance(speed * GetEngine().Time().DeltaTime(), path->Length());
  Place(*path);
}

void SplineFollower::Advance(float step, float length) {
  // A path that got shorter since the last frame keeps the follower on it.
  distance_ = std::fmin(distance_, length);
  if (ended_ || step == 0.0f || !std::isfinite(step)) return;
  const float travel = step * heading_;
  float d = distance_ + travel;
  // Landing exactly on the end counts as reaching it.
  if (travel > 0.0f ? d < length : d > 0.0f) {
    distance_ = d;
    return;
  }
  // On or past the end it travels towards.
  switch (wrapMode) {
    case SplineWrapMode::Once:
      d = travel > 0.0f ? length : 0.0f;
      ended_ = true;
      break;
    case SplineWrapMode::Loop:
      d = std::fmod(d, length);
      // With length 10, going from 1 by -3 gives -2, then 8. A backward step landing on 0 becomes
      // 10, or the next step would reach the same end twice.
      if (d < 0.0f || (d == 0.0f && travel < 0.0f)) d += length;
      break;
    case SplineWrapMode::BackAndForth: {
      // Unfolded, going there and back is a loop of twice the length; the way out is
      // the first half.
      const float period = 2.0f * length;
      // With length 10, 8 plus 5 unfolds to 13 and folds back to 7, now heading back. From 3 by
      // -5, the start is 17, u is 2 and it heads out again.
      const float from = travel > 0.0f ? distance_ : period - distance_;
      const float u = std::fmod(from + std::fabs(travel), period);
      const bool outward = u < length;
      d = outward ? u : period - u;
      if (outward != (travel > 0.0f)) heading_ = -heading_;
      break;
    }
  }
  distance_ = d;
  // Raised after distance_ is stored, so handlers read the new place.
  onEndReached.Invoke();
}

void SplineFollower::Place(const SplineComputer& path) {
  const SplineSample at = path.Evaluate(distance_);
  Transform& t = GetTransform();
  if (!rotate) return t.SetPosition(at.position);
  // Negative speed and a turned heading cancel out: the object then travels, and faces, towards
  // the last point.
  const float sign = (speed < 0.0f ? -1.0f : 1.0f) * heading_;
  t.SetPositionAndRotation(at.position, Quaternion::LookRotation(at.direction * sign));
}

}  // namespace tarn
