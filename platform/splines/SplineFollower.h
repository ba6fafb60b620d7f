#pragma once
// SplineFollower: moves its object along a SplineComputer's path every frame (Update), at
// `speed` world units per second of scaled time, and turns it to face its direction of
// travel (world up as up) when `rotate` is on. With `follow` off, or while the component
// is disabled or once it is removed, the object is left where it is.
//
// The follower keeps its distance along the path. At Start (or the first frame it has a
// path) it stands at startPosition, a fraction 0 to 1 of the path's length. A negative
// speed travels towards the first point. On reaching the end it travels towards (the last
// point, or the first when travelling backwards):
//   Once          it stops there; Restart() sends it off again
//   Loop          it carries on from the other end
//   BackAndForth  it turns and travels back
// and onEndReached is raised, at most once per frame.
//
// Without a spline (none authored, or destroyed) the error "SplineFollower has no spline
// to follow" is logged once until it gets one, and nothing moves.

#include <cstdint>

#include "platform/core/EnumTraits.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace tarn {

class SplineComputer;

/// What a SplineFollower does at the end of its path.
enum class SplineWrapMode : uint8_t { Once, Loop, BackAndForth };
TARN_ENUM(SplineWrapMode, {"Once", SplineWrapMode::Once}, {"Loop", SplineWrapMode::Loop},
          {"BackAndForth", SplineWrapMode::BackAndForth});

class SplineFollower final : public Component {
  TARN_KIND(SplineFollower, Component)

 public:
  Handle<SplineComputer> spline;
  /// World units per second of scaled time; negative travels towards the first point.
  float speed = 1.0f;
  bool follow = true;
  SplineWrapMode wrapMode = SplineWrapMode::Loop;
  /// Where it starts, as a fraction of the path's length; read as 0 to 1.
  float startPosition = 0.0f;
  /// Faces the direction of travel.
  bool rotate = true;
  Event<> onEndReached;

  void StartFollowing() { follow = true; }
  void StopFollowing() { follow = false; }
  void SetSpeed(float unitsPerSecond) { speed = unitsPerSecond; }
  /// Back to startPosition, travelling forwards again; placed at once.
  void Restart();

  /// World units from the path's first point.
  float Distance() const { return distance_; }
  /// Stopped at the end in Once mode.
  bool Ended() const { return ended_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  /// The spline when it has a usable path; reports a missing one.
  SplineComputer* Usable();
  void Advance(float step, float length);
  void Place(const SplineComputer& path);

  float distance_ = 0.0f;
  // +1 or -1: flipped at each turn of BackAndForth.
  float heading_ = 1.0f;
  bool positioned_ = false;
  bool ended_ = false;
  bool missingLogged_ = false;
};

}  // namespace tarn
