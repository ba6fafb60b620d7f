/*
 * Lists the fields of the three benchmark components for their kinds, pairing each string name
 * with a member pointer; no operations are registered.
 */
#include "bench/BenchKinds.h"

#include "platform/core/KindBuilder.h"

namespace tarn::bench {

TARN_DEFINE_KIND(BenchHealth) {
  kind.Field("hp", &BenchHealth::hp).Field("regen", &BenchHealth::regen);
}

TARN_DEFINE_KIND(BenchMover) {
  kind.Field("velocity", &BenchMover::velocity).Field("speed", &BenchMover::speed);
}

TARN_DEFINE_KIND(BenchLabel) {
  kind.Field("label", &BenchLabel::label).Field("visible", &BenchLabel::visible);
}

}  // namespace tarn::bench
