#pragma once
// SplinePath: the geometry of a path through points, evaluated by distance along it. The
// path is either straight segments or a centripetal Catmull-Rom curve (it passes through
// every point, and neither overshoots into loops nor forms cusps at unevenly spaced
// points). Open curves get a mirrored point before the first and after the last, so they
// start and end heading straight at their neighbour. An arc-length table of
// kSamplesPerSegment chords per curved segment (one per straight one) maps distances to
// the curve, so equal distances are equal lengths of path.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/EnumTraits.h"
#include "platform/math/Vector3.h"

namespace tarn {

/// How a spline joins its points.
enum class SplineInterpolation : uint8_t { Linear, CatmullRom };
TARN_ENUM(SplineInterpolation, {"Linear", SplineInterpolation::Linear},
          {"CatmullRom", SplineInterpolation::CatmullRom});

/// A place on a path.
struct SplineSample {
  Vector3 position;
  /// Unit direction of travel towards the path's end (forward for a path of no length).
  Vector3 direction = Vector3::Forward();
};

class SplinePath {
 public:
  static constexpr int kSamplesPerSegment = 64;

  /// Rebuilds the path through `points`; a point equal to the one before it (or, on a
  /// closed path, a last point equal to the first) is dropped. Points whose path has a
  /// length (or a point on it) beyond the range of a float make a path of no points that
  /// is TooLong().
  void Build(std::span<const Vector3> points, bool closed, SplineInterpolation interpolation);
  /// The last Build was given points too far apart for the path to be measured in floats.
  bool TooLong() const { return tooLong_; }

  /// Points left after dropping repeats; fewer than two make a path of no length.
  size_t PointCount() const { return points_.size(); }
  bool Closed() const { return closed_; }
  /// World units from the first point to the end (back to the first when closed).
  float Length() const { return distances_.empty() ? 0.0f : distances_.back(); }

  /// The place `distance` along the path: wrapped into [0, Length()) on a closed path,
  /// clamped to [0, Length()] on an open one. With one point, that point; with none, zero.
  SplineSample At(float distance) const;

 private:
  void BuildTable(std::span<const Vector3> points, bool closed, SplineInterpolation interpolation);
  void Clear();
  size_t Segments() const { return closed_ ? points_.size() : points_.size() - 1; }
  /// The point at `s`, from 0 (first point) to Segments() (last, or first again).
  Vector3 Curve(double s) const;
  Vector3 Direction(double s) const;
  /// Point `i` of the curve's neighbourhood: wrapped when closed, mirrored past the ends.
  Vector3 Neighbour(ptrdiff_t i) const;

  std::vector<Vector3> points_;
  bool tooLong_ = false;
  bool closed_ = false;
  SplineInterpolation interpolation_ = SplineInterpolation::CatmullRom;
  // The table: parameter s at each sample and the path length up to it, both rising.
  std::vector<double> params_;
  std::vector<float> distances_;
};

}  // namespace tarn
