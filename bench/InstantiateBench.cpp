// Instantiating a template against building the same objects by hand. Created
// objects are destroyed in batches outside the timed region.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/BenchKinds.h"
#include "platform/core/Engine.h"

namespace tarn::bench {

namespace {

constexpr int kBatch = 64;

// The values every object of the template carries, set the same way by hand.
void Fill(GameObject& go, int index) {
  go.GetTransform().SetLocalPosition(Vector3(static_cast<float>(index), 0.0f, 2.0f));
  auto& health = go.AddComponent<BenchHealth>();
  health.hp = 250;
  health.regen = 1.5f;
  auto& mover = go.AddComponent<BenchMover>();
  mover.velocity = Vector3(1.0f, 2.0f, 3.0f);
  mover.speed = 4.0f;
  auto& label = go.AddComponent<BenchLabel>();
  label.label = "enemy";
  label.visible = false;
}

// A root and objects-1 children, each with the three components.
GameObject& MakePrototype(Engine& engine, int64_t objects) {
  GameObject& root = engine.CreatePrototype("Enemy");
  Fill(root, 0);
  for (int64_t i = 1; i < objects; ++i)
    Fill(engine.CreatePrototype("Part", &root.GetTransform()), static_cast<int>(i));
  return root;
}

GameObject& BuildByHand(Engine& engine, int64_t objects) {
  GameObject& root = engine.CreateObject("Enemy");
  Fill(root, 0);
  for (int64_t i = 1; i < objects; ++i)
    Fill(engine.CreateObject("Part", &root.GetTransform()), static_cast<int>(i));
  return root;
}

// Runs `make` once per iteration; every kBatch iterations the made roots are
// destroyed (and a frame run to delete them) with the timer paused. Allocations are
// counted in the timed part only.
template <class Make>
void RunBatched(benchmark::State& state, Engine& engine, Make make) {
  std::vector<GameObject*> made;
  made.reserve(kBatch);
  uint64_t allocations = 0;
  uint64_t mark = AllocationCount();
  for (auto _ : state) {
    made.push_back(&make());
    if (made.size() == kBatch) {
      allocations += AllocationCount() - mark;
      state.PauseTiming();
      for (GameObject* go : made) engine.Destroy(*go);
      engine.Frame(0.0f);
      made.clear();
      state.ResumeTiming();
      mark = AllocationCount();
    }
  }
  allocations += AllocationCount() - mark;
  ReportAllocations(state, allocations);
  state.counters["objects"] = static_cast<double>(state.range(0));
}

void BM_InstantiateBaseline(benchmark::State& state) {
  Engine engine;
  const int64_t objects = state.range(0);
  RunBatched(state, engine, [&]() -> GameObject& { return BuildByHand(engine, objects); });
}

void BM_Instantiate(benchmark::State& state) {
  Engine engine;
  const GameObject& prototype = MakePrototype(engine, state.range(0));
  RunBatched(state, engine, [&]() -> GameObject& { return engine.Instantiate(prototype); });
}

}  // namespace

BENCHMARK(BM_InstantiateBaseline)->Arg(1)->Arg(100);
BENCHMARK(BM_Instantiate)->Arg(1)->Arg(100);

}  // namespace tarn::bench
