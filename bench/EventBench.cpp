// Raising an event with authored or run-time listeners against calling the same work
// through a vector of std::function.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "bench/AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/KindBuilder.h"

namespace tarn::bench {

// Each operation is a single add on a member, which keeps the listener's own work small next to
// the cost of reaching it.
class BenchCounter : public Component {
  TARN_KIND(BenchCounter, Component)

 public:
  void Add() { ++count; }
  void AddValue(float v) { total += v; }

  uint64_t count = 0;
  float total = 0.0f;
};

// EventRig looks these operations up by the same strings and takes front() of the result, so a
// name changed here must be changed there too.
TARN_DEFINE_KIND(BenchCounter) {
  kind.Op<&BenchCounter::Add>("Add").Op<&BenchCounter::AddValue>("AddValue");
}

class BenchEventSource : public Component {
  TARN_KIND(BenchEventSource, Component)

 public:
  Event<> onPing;
  Event<float> onValue;
};

TARN_DEFINE_KIND(BenchEventSource) {
  kind.Field("onPing", &BenchEventSource::onPing).Field("onValue", &BenchEventSource::onValue);
}

namespace {

// One source and `listeners` counters, each on its own object, wired both ways.
struct EventRig {
  // Declared before the pointers because the components they point to are created through this
  // engine; they are used only while the rig lives.
  Engine engine;
  BenchEventSource* source = nullptr;
  std::vector<BenchCounter*> counters;

  explicit EventRig(int64_t listeners) {
    source = &engine.CreateObject("Source").AddComponent<BenchEventSource>();
    const OperationInfo* add = BenchCounter::StaticKind().FindOperations("Add").front();
    const OperationInfo* addValue = BenchCounter::StaticKind().FindOperations("AddValue").front();
    for (int64_t i = 0; i < listeners; ++i) {
      auto& c = engine.CreateObject("Listener").AddComponent<BenchCounter>();
      counters.push_back(&c);
      // Both events are wired whichever one a benchmark raises. With 8 listeners, each event holds
      // 8 entries, and one raise of onPing runs Add 8 times and AddValue not at all.
      source->onPing.AddAuthored(c, *add);
      source->onValue.AddAuthored(c, *addValue);
    }
  }
};

void BM_EventBaseline(benchmark::State& state) {
  EventRig rig(state.range(0));
  std::vector<std::function<void()>> calls;
  for (BenchCounter* c : rig.counters) calls.emplace_back([c] { c->Add(); });
  // Read after the rig and the callables are built, so their set-up allocations stay out of the
  // reported difference.
  const uint64_t before = AllocationCount();
  for (auto _ : state) {
    for (auto& call : calls) call();
    benchmark::ClobberMemory();
  }
  ReportAllocations(state, AllocationCount() - before);
}

void BM_EventRaise(benchmark::State& state) {
  EventRig rig(state.range(0));
  const uint64_t before = AllocationCount();
  for (auto _ : state) {
    // One Invoke reaches every listener, so an iteration here matches a full pass over `calls` in
    // the baseline, not a single call.
    rig.source->onPing.Invoke();
    benchmark::ClobberMemory();
  }
  ReportAllocations(state, AllocationCount() - before);
}

void BM_EventFloatBaseline(benchmark::State& state) {
  EventRig rig(state.range(0));
  std::vector<std::function<void(float)>> calls;
  for (BenchCounter* c : rig.counters) calls.emplace_back([c](float v) { c->AddValue(v); });
  float value = 0.5f;
  const uint64_t before = AllocationCount();
  for (auto _ : state) {
    // Makes the compiler treat the value as unknown, so 0.5f can't be folded into the calls as a
    // constant.
    benchmark::DoNotOptimize(value);
    for (auto& call : calls) call(value);
    benchmark::ClobberMemory();
  }
  ReportAllocations(state, AllocationCount() - before);
}

void BM_EventFloatRaise(benchmark::State& state) {
  EventRig rig(state.range(0));
  float value = 0.5f;
  const uint64_t before = AllocationCount();
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    rig.source->onValue.Invoke(value);
    benchmark::ClobberMemory();
  }
  ReportAllocations(state, AllocationCount() - before);
}

// The same counters reached through run-time listeners only (no authored ones).
void BM_EventRuntimeRaise(benchmark::State& state) {
  EventRig rig(state.range(0));
  // Replaces the event the rig wired with an empty one. Without this each counter would be called
  // twice per raise, 16 adds for 8 listeners instead of 8.
  rig.source->onPing = Event<>();
  // The call inside decltype is never evaluated; it only names the type AddListener returns. The
  // results are held until the function ends, past the timed loop.
  std::vector<decltype(rig.source->onPing.AddListener({}))> connections;
  for (BenchCounter* c : rig.counters)
    connections.push_back(rig.source->onPing.AddListener([c] { c->Add(); }));
  const uint64_t before = AllocationCount();
  for (auto _ : state) {
    rig.source->onPing.Invoke();
    benchmark::ClobberMemory();
  }
  ReportAllocations(state, AllocationCount() - before);
}

}  // namespace

// The argument becomes the rig's listener count through state.range(0). Comparing 1 with 8
// separates the fixed cost of a raise from the cost per listener.
BENCHMARK(BM_EventBaseline)->Arg(1)->Arg(8);
BENCHMARK(BM_EventRaise)->Arg(1)->Arg(8);
BENCHMARK(BM_EventRuntimeRaise)->Arg(1)->Arg(8);
BENCHMARK(BM_EventFloatBaseline)->Arg(1)->Arg(8);
BENCHMARK(BM_EventFloatRaise)->Arg(1)->Arg(8);

}  // namespace tarn::bench
