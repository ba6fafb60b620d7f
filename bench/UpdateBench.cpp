// One engine frame over 10,000 components with a trivial Update against a loop of
// virtual calls over 10,000 heap objects doing the same.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/KindBuilder.h"

namespace tarn::bench {

class BenchTicker : public Component {
  TARN_KIND(BenchTicker, Component)

 public:
  uint64_t ticks = 0;

 protected:
  void Update() override { ++ticks; }
};

TARN_DEFINE_KIND(BenchTicker) {}

namespace {

constexpr int kTickers = 10000;
constexpr float kFrame = 1.0f / 60.0f;

class VirtualTickerBase {
 public:
  virtual ~VirtualTickerBase() = default;
  virtual void Update() = 0;
};

class VirtualTicker final : public VirtualTickerBase {
 public:
  void Update() override { ++ticks; }
  uint64_t ticks = 0;
};

void BM_UpdateBaseline(benchmark::State& state) {
  std::vector<std::unique_ptr<VirtualTickerBase>> tickers;
  for (int i = 0; i < kTickers; ++i) tickers.push_back(std::make_unique<VirtualTicker>());
  const uint64_t before = AllocationCount();
  for (auto _ : state) {
    for (auto& t : tickers) t->Update();
    benchmark::ClobberMemory();
  }
  ReportAllocations(state, AllocationCount() - before);
  state.SetItemsProcessed(state.iterations() * kTickers);
}

// The same virtual loop with each object padded to a component's size and placed
// between blocks the size of the engine's own per-object allocations, to tell the
// cost of memory layout apart from the cost of the engine's frame code.
class PaddedTicker final : public VirtualTickerBase {
 public:
  void Update() override { ++ticks; }
  uint64_t ticks = 0;
  char padding[sizeof(BenchTicker) - sizeof(VirtualTicker)] = {};
};

void BM_UpdateBaselineScattered(benchmark::State& state) {
  std::vector<std::unique_ptr<VirtualTickerBase>> tickers;
  std::vector<std::unique_ptr<char[]>> fillers;
  for (int i = 0; i < kTickers; ++i) {
    fillers.push_back(std::make_unique<char[]>(sizeof(GameObject)));
    fillers.push_back(std::make_unique<char[]>(sizeof(Transform)));
    tickers.push_back(std::make_unique<PaddedTicker>());
    fillers.push_back(std::make_unique<char[]>(2 * sizeof(void*)));
  }
  for (auto _ : state) {
    for (auto& t : tickers) t->Update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kTickers);
}

void BM_UpdateFrame(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < kTickers; ++i) engine.CreateObject("Ticker").AddComponent<BenchTicker>();
  engine.Frame(kFrame);  // runs Start, so every ticker is on the update list
  const uint64_t before = AllocationCount();
  for (auto _ : state) {
    engine.Frame(kFrame);
    benchmark::ClobberMemory();
  }
  ReportAllocations(state, AllocationCount() - before);
  state.SetItemsProcessed(state.iterations() * kTickers);
}

}  // namespace

BENCHMARK(BM_UpdateBaseline);
BENCHMARK(BM_UpdateFrame);
BENCHMARK(BM_UpdateBaselineScattered);

}  // namespace tarn::bench
