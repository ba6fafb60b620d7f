/*
 * Turns authored local points into a world-space path on demand and answers distance queries from
 * it. Evaluate, Start and the header's inline queries go through Path(), which compares the
 * current inputs with those recorded at the last build and rebuilds on a difference. The cache is
 * mutable, so even const calls can write to it.
 */
#include "platform/splines/SplineComputer.h"

#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/KindBuilder.h"
#include "platform/scene/Transform.h"

namespace tarn {

namespace {

constexpr std::string_view kTooLong =
    "the path through these points is too long: its length does not fit a float";

}  // namespace

TARN_DEFINE_KIND(SplineComputer) {
  kind.Menu("Splines/Spline Computer")
      .Field("points", &SplineComputer::points)
      .Field("closed", &SplineComputer::closed)
      .Field("interpolation", &SplineComputer::interpolation)
      .Check<&SplineComputer::AuthoredProblem>("points");
}

std::string SplineComputer::AuthoredProblem() const {
  // No points at all is a path left to code to fill.
  size_t distinct = 0;
  // Counts runs of equal neighbours: A, A, B gives 2, and A, B, A gives 3.
  for (size_t i = 0; i < points.size(); ++i)
    if (i == 0 || !(points[i] == points[i - 1])) ++distinct;
  // Must precede the count check, which would report an empty list as having 0 points.
  if (points.empty()) return {};
  if (distinct < 2)
    return "a spline needs at least two distinct points, has " + std::to_string(distinct);
  // Measured in the object's own space: a placement that carries it past the range of a
  // float is found when it is built.
  SplinePath path;
  path.Build(points, closed, interpolation);
  return path.TooLong() ? std::string(kTooLong) : std::string();
}

SplineSample SplineComputer::Evaluate(float distance) const {
  const SplinePath& path = Path();
  // Also taken after a too-long build, which leaves no points; At would answer with the world
  // origin.
  if (path.PointCount() == 0) return {GetTransform().Position(), GetTransform().Forward()};
  return path.At(distance);
}

void SplineComputer::Start() {
  (void)Path();
}

const SplinePath& SplineComputer::Path() const {
  const Transform& t = GetTransform();
  const Vector3 position = t.Position();
  const Quaternion rotation = t.Rotation();
  const Vector3 scale = t.LossyScale();
  if (built_ && builtPoints_ == points && builtClosed_ == closed &&
      builtInterpolation_ == interpolation && builtPosition_ == position &&
      builtRotation_ == rotation && builtScale_ == scale)
    return path_;
  // Marked built only once it is: a build that throws is tried again next time.
  built_ = false;
  builtPoints_ = points;
  builtClosed_ = closed;
  builtInterpolation_ = interpolation;
  builtPosition_ = position;
  builtRotation_ = rotation;
  builtScale_ = scale;
  std::vector<Vector3> world;
  world.reserve(points.size());
  // Transformed before measuring, so scale counts in the length: (0,0,0) to (1,0,0) under an x
  // scale of 3 measures 3.
  for (const Vector3 p : points) world.push_back(t.TransformPoint(p));
  path_.Build(world, closed, interpolation);
  built_ = true;
  // A usable build re-arms the error; until then, rebuilds caused by movement stay silent.
  if (path_.PointCount() >= 2) {
    problemLogged_ = false;
  } else if (!problemLogged_) {
    problemLogged_ = true;
    GetEngine().GetLog().Error(path_.TooLong()
                                   ? "SplineComputer: " + std::string(kTooLong)
                                   : "SplineComputer needs at least two distinct points, has " +
                                         std::to_string(path_.PointCount()),
                               GetGameObject().Path(), std::string(GetKind().Name()));
  }
  return path_;
}

}  // namespace tarn
