// A handle check against a raw pointer read, and an operation called through its
// resolved thunk against a direct member call.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/BenchKinds.h"
#include "platform/core/Engine.h"
#include "platform/core/Handle.h"
#include "platform/core/KindBuilder.h"

namespace tarn::bench {

class BenchOpTarget : public Component {
  TARN_KIND(BenchOpTarget, Component)

 public:
  void Bump() { ++count; }
  uint64_t count = 0;
};

TARN_DEFINE_KIND(BenchOpTarget) {
  kind.Op<&BenchOpTarget::Bump>("Bump");
}

namespace {

// Also the item count per iteration, so the items rate of the two read benchmarks is per object,
// not per pass.
constexpr int kTargets = 1024;

struct TargetRig {
  Engine engine;
  std::vector<BenchHealth*> raw;
  std::vector<Handle<BenchHealth>> handles;

  TargetRig() {
    for (int i = 0; i < kTargets; ++i) {
      auto& h = engine.CreateObject("Target").AddComponent<BenchHealth>();
      // Distinct values give a sum of 0 + 1 + ... + 1023 = 523,776, well within int.
      h.hp = i;
      raw.push_back(&h);
      // Filled in step with `raw`, so both read loops visit the same components in the same order.
      handles.emplace_back(&h);
    }
  }
};

void BM_PointerReadBaseline(benchmark::State& state) {
  TargetRig rig;
  for (auto _ : state) {
    int sum = 0;
    for (BenchHealth* p : rig.raw) sum += p->hp;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kTargets);
}

// The null test on Get() is part of the timed work, since a caller needs it before reading through
// the pointer.
void BM_HandleGet(benchmark::State& state) {
  TargetRig rig;
  for (auto _ : state) {
    int sum = 0;
    for (const auto& h : rig.handles)
      if (BenchHealth* p = h.Get()) sum += p->hp;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kTargets);
}

void BM_DirectCallBaseline(benchmark::State& state) {
  Engine engine;
  auto* target = &engine.CreateObject("Target").AddComponent<BenchOpTarget>();
  for (auto _ : state) {
    // Hides where the pointer leads, so the compiler can't carry knowledge of the target from one
    // iteration to the next.
    benchmark::DoNotOptimize(target);
    target->Bump();
    benchmark::ClobberMemory();
  }
}

void BM_OperationInvoke(benchmark::State& state) {
  Engine engine;
  Object* target = &engine.CreateObject("Target").AddComponent<BenchOpTarget>();
  // Resolved once before the loop, which leaves the search by name out of the timing.
  const OperationInfo* op = BenchOpTarget::StaticKind().FindOperations("Bump").front();
  for (auto _ : state) {
    benchmark::DoNotOptimize(target);
    // Bump takes no parameters, hence the null argument pointer.
    op->invoke(*target, nullptr);
    benchmark::ClobberMemory();
  }
}

}  // namespace

BENCHMARK(BM_PointerReadBaseline);
BENCHMARK(BM_HandleGet);
BENCHMARK(BM_DirectCallBaseline);
BENCHMARK(BM_OperationInvoke);

}  // namespace tarn::bench
