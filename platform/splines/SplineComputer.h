#pragma once
// SplineComputer: a path through authored points that SplineFollower and game code
// evaluate by distance. The points are in the local space of the computer's object, so
// moving, turning or scaling the object (or a parent) carries the path along; distances
// and lengths are world units, measured on the path as it lies in the world. The path is
// rebuilt on the first evaluation after the points, `closed`, `interpolation` or the object's
// world placement changed.
//
// A path needs at least two distinct points. With fewer, the error "SplineComputer needs
// at least two distinct points, has N" is logged (once until the points are fixed), the
// length is 0 and every evaluation gives the one point (or the object's position). Points
// so far apart that the path's length does not fit a float (in the world) are the error
// "SplineComputer: the path through these points is too long: ...", logged the same way,
// and the path is none.

#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/splines/SplinePath.h"

namespace tarn {

class SplineComputer final : public Component {
  TARN_KIND(SplineComputer, Component)

 public:
  /// The points the path passes through, in order, in the object's local space.
  std::vector<Vector3> points;
  /// The last point joins back to the first.
  bool closed = false;
  SplineInterpolation interpolation = SplineInterpolation::CatmullRom;

  /// World units along the whole path (back to the first point when closed).
  float Length() const { return Path().Length(); }
  /// The world position and direction of travel `distance` world units from the first
  /// point; a closed path wraps the distance, an open one clamps it to [0, Length()].
  SplineSample Evaluate(float distance) const;
  Vector3 EvaluatePosition(float distance) const { return Evaluate(distance).position; }
  Vector3 EvaluateDirection(float distance) const { return Evaluate(distance).direction; }
  /// At least two distinct points: a path with a length.
  bool Usable() const { return Path().PointCount() >= 2; }

 protected:
  // Reports a bad path before anything follows it.
  void Start() override;

 private:
  std::string AuthoredProblem() const;
  /// The world path, rebuilt when what it was built from changed.
  const SplinePath& Path() const;

  // What path_ was built from.
  mutable std::vector<Vector3> builtPoints_;
  mutable bool builtClosed_ = false;
  mutable SplineInterpolation builtInterpolation_ = SplineInterpolation::CatmullRom;
  mutable Vector3 builtPosition_;
  mutable Quaternion builtRotation_;
  mutable Vector3 builtScale_;
  mutable bool built_ = false;
  mutable bool problemLogged_ = false;
  mutable SplinePath path_;
};

}  // namespace tarn
