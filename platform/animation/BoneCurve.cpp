/*
 * Samples one bone's key lists at a time in seconds. Both samplers pass their list to Find, which
 * picks the two keys around the time and the fraction between them, and then blend the two values.
 * The lists have to be sorted by time, because Find searches them by bisection.
 */
#include "platform/animation/BoneCurve.h"

#include <algorithm>
#include <cassert>

namespace tarn {

namespace {

// The keys around `time` and how far between them it lies (0 to 1); a time outside the
// keys gives the nearest key twice.
template <class Key>
struct Segment {
  const Key* from;
  const Key* to;
  float t;
};

template <class Key>
Segment<Key> Find(const std::vector<Key>& keys, float time) {
  assert(!keys.empty());
  const Key* first = keys.data();
  const Key* last = first + keys.size() - 1;
  // Written as a negation so that a NaN time also stops here, at the first key.
  if (!(time > first->time)) return {first, first, 0.0f};
  if (!(time < last->time)) return {last, last, 0.0f};
  // Leaving the last key out of the search keeps `to` valid: when no earlier key is later than
  // `time`, the result is `last` itself. With keys at 0, 1 and 3, time 2 gives the keys at 1 and 3
  // and t = 0.5.
  const Key* to =
      std::upper_bound(first, last, time, [](float t, const Key& k) { return t < k.time; });
  const Key* from = to - 1;
  const float span = to->time - from->time;
  return {from, to, span > 0.0f ? (time - from->time) / span : 1.0f};
}

}  // namespace

void BoneCurve::DescribeRecord(RecordBuilder<BoneCurve>& r) {
  r.Field("path", &BoneCurve::path)
      .Field("position", &BoneCurve::position)
      .Field("rotation", &BoneCurve::rotation);
}

Vector3 BoneCurve::PositionAt(float time) const {
  const auto s = Find(position, time);
  return Vector3::Lerp(s.from->value, s.to->value, s.t);
}

Quaternion BoneCurve::RotationAt(float time) const {
  const auto s = Find(rotation, time);
  // The same key twice means there is nothing to blend, so its value is returned as stored.
  return s.from == s.to ? s.from->value : Quaternion::Slerp(s.from->value, s.to->value, s.t);
}

float BoneCurve::LastKeyTime() const {
  float last = 0.0f;
  if (!position.empty()) last = std::max(last, position.back().time);
  if (!rotation.empty()) last = std::max(last, rotation.back().time);
  return last;
}

}  // namespace tarn
