#pragma once
// Heap allocations made by the whole bench binary (global operator new is replaced
// in AllocationCounter.cpp). Benchmarks read it before and after their timed loop.

#include <benchmark/benchmark.h>

#include <cstdint>

namespace tarn::bench {

/// Calls of any operator new since the program started.
uint64_t AllocationCount();

/// Reports `allocations` made over the whole timed loop as "allocs" per iteration.
inline void ReportAllocations(benchmark::State& state, uint64_t allocations) {
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

}  // namespace tarn::bench
