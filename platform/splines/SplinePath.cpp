#include "platform/splines/SplinePath.h"

#include <algorithm>
#include <cmath>

namespace tarn {

namespace {

// In double: a float's squares overflow once points lie about 1.8e19 apart, long before
// the distance itself leaves the range of a float.
double Apart(Vector3 a, Vector3 b) {
  const double x = static_cast<double>(a.x) - b.x;
  const double y = static_cast<double>(a.y) - b.y;
  const double z = static_cast<double>(a.z) - b.z;
  return std::sqrt(x * x + y * y + z * z);
}

Vector3 Mix(Vector3 a, Vector3 b, double ta, double tb, double t) {
  // Points of the pyramid at knot values ta and tb, taken at t (which may lie outside).
  const double w = (t - ta) / (tb - ta);
  return a * static_cast<float>(1.0 - w) + b * static_cast<float>(w);
}

Vector3 Centripetal(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, double u) {
  // Knots spaced by the square root of the distances: the centripetal parametrisation.
  const double t0 = 0.0;
  const double t1 = t0 + std::sqrt(Apart(p0, p1));
  const double t2 = t1 + std::sqrt(Apart(p1, p2));
  const double t3 = t2 + std::sqrt(Apart(p2, p3));
  const double t = t1 + (t2 - t1) * u;
  const Vector3 a1 = Mix(p0, p1, t0, t1, t);
  const Vector3 a2 = Mix(p1, p2, t1, t2, t);
  const Vector3 a3 = Mix(p2, p3, t2, t3, t);
  const Vector3 b1 = Mix(a1, a2, t0, t2, t);
  const Vector3 b2 = Mix(a2, a3, t1, t3, t);
  return Mix(b1, b2, t1, t2, t);
}

}  // namespace

void SplinePath::Build(std::span<const Vector3> points, bool closed,
                       SplineInterpolation interpolation) {
  tooLong_ = false;
  try {
    BuildTable(points, closed, interpolation);
  } catch (...) {
    // Half a table would be read as a whole one: a path that could not be built is none.
    Clear();
    throw;
  }
  if (tooLong_) Clear();
}

void SplinePath::Clear() {
  points_.clear();
  params_.clear();
  distances_.clear();
}

void SplinePath::BuildTable(std::span<const Vector3> points, bool closed,
                            SplineInterpolation interpolation) {
  points_.clear();
  for (const Vector3 p : points)
    if (points_.empty() || p != points_.back()) points_.push_back(p);
  if (closed && points_.size() > 1 && points_.back() == points_.front()) points_.pop_back();
  closed_ = closed;
  interpolation_ = interpolation;
  params_.clear();
  distances_.clear();
  if (points_.size() < 2) return;

  // Every kept point differs from its neighbours, so no knot interval is empty.
  const int perSegment = interpolation_ == SplineInterpolation::Linear ? 1 : kSamplesPerSegment;
  const size_t samples = Segments() * static_cast<size_t>(perSegment);
  params_.reserve(samples + 1);
  distances_.reserve(samples + 1);
  params_.push_back(0.0);
  distances_.push_back(0.0f);
  double length = 0.0;
  Vector3 previous = points_.front();
  for (size_t k = 1; k <= samples; ++k) {
    const double s = static_cast<double>(k) / perSegment;
    const Vector3 here = Curve(s);
    length += Apart(previous, here);
    previous = here;
    // Followers step and wrap by these distances in float; past its range they would
    // read as infinite, or not as numbers at all.
    const auto distance = static_cast<float>(length);
    if (!std::isfinite(distance) || !std::isfinite(here.x) || !std::isfinite(here.y) ||
        !std::isfinite(here.z)) {
      tooLong_ = true;
      return;
    }
    params_.push_back(s);
    distances_.push_back(distance);
  }
}

Vector3 SplinePath::Neighbour(ptrdiff_t i) const {
  const auto n = static_cast<ptrdiff_t>(points_.size());
  if (closed_) return points_[static_cast<size_t>(((i % n) + n) % n)];
  if (i < 0) return points_[0] * 2.0f - points_[1];
  if (i >= n)
    return points_[static_cast<size_t>(n - 1)] * 2.0f - points_[static_cast<size_t>(n - 2)];
  return points_[static_cast<size_t>(i)];
}

Vector3 SplinePath::Curve(double s) const {
  const auto segments = static_cast<double>(Segments());
  s = std::clamp(s, 0.0, segments);
  // The end belongs to the last segment, so that s = Segments() is its far point.
  const auto i = static_cast<ptrdiff_t>(std::min(std::floor(s), segments - 1.0));
  const double u = s - static_cast<double>(i);
  if (interpolation_ == SplineInterpolation::Linear)
    return Vector3::Lerp(Neighbour(i), Neighbour(i + 1), static_cast<float>(u));
  return Centripetal(Neighbour(i - 1), Neighbour(i), Neighbour(i + 1), Neighbour(i + 2), u);
}

Vector3 SplinePath::Direction(double s) const {
  const auto segments = static_cast<double>(Segments());
  if (interpolation_ == SplineInterpolation::Linear) {
    // At a corner the path heads along the segment that starts there.
    const auto i = static_cast<ptrdiff_t>(std::min(std::floor(s), segments - 1.0));
    return (Neighbour(i + 1) - Neighbour(i)).Normalized();
  }
  // A central difference; a closed path's seam is crossed, an open path's ends are not.
  constexpr double kStep = 1e-3;
  double from = s - kStep;
  double to = s + kStep;
  if (!closed_) {
    from = std::max(from, 0.0);
    to = std::min(to, segments);
  }
  const auto wrap = [&](double v) { return closed_ ? v - std::floor(v / segments) * segments : v; };
  const Vector3 d = Curve(wrap(to)) - Curve(wrap(from));
  return d.SqrMagnitude() > 0.0f ? d.Normalized() : Vector3::Forward();
}

SplineSample SplinePath::At(float distance) const {
  if (points_.size() < 2) return {points_.empty() ? Vector3::Zero() : points_.front()};
  const float length = Length();
  float d = std::isfinite(distance) ? distance : 0.0f;
  if (closed_) {
    d = std::fmod(d, length);
    if (d < 0.0f) d += length;
  } else {
    d = std::clamp(d, 0.0f, length);
  }
  // The first sample at or beyond d, and the one before it.
  const auto it = std::lower_bound(distances_.begin(), distances_.end(), d);
  const size_t k =
      std::clamp<size_t>(static_cast<size_t>(it - distances_.begin()), 1, distances_.size() - 1);
  const float span = distances_[k] - distances_[k - 1];
  const double w = span > 0.0f ? std::clamp((d - distances_[k - 1]) / span, 0.0f, 1.0f) : 0.0;
  const double s = params_[k - 1] + (params_[k] - params_[k - 1]) * w;
  return {Curve(s), Direction(s)};
}

}  // namespace tarn
