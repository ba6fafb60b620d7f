// 3,000 boxes dropped in piles onto a static floor for 300 steps: whole engine frames
// (transform sync, pose write-back, contact reports to components that do nothing)
// against the same world stepped on Bullet directly.

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

#include "bench/AllocationCounter.h"
#include "bench/PhysicsBaselineWorld.h"
#include "platform/core/Engine.h"
#include "platform/core/KindBuilder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace tarn::bench {

// Receives every contact report and ignores it.
class BenchContactSink : public Component {
  TARN_KIND(BenchContactSink, Component)

 protected:
  void OnCollisionEnter(const Collision&) override {}
  void OnCollisionStay(const Collision&) override {}
  void OnCollisionExit(const Collision&) override {}
};

TARN_DEFINE_KIND(BenchContactSink) {}

namespace {

constexpr int kPilesPerSide = 10;
constexpr int kPileHeight = 30;
constexpr int kBoxes = kPilesPerSide * kPilesPerSide * kPileHeight;
constexpr int kSteps = 300;
constexpr float kStep = 0.02f;
constexpr float kPileSpacing = 3.0f;
constexpr float kFloorSize = 100.0f;

// The centre of box `i`: piles on a grid, 0.2 m of air between the boxes of a pile, and
// every other box shifted a little so that the piles settle instead of standing.
Vector3 BoxCentre(int i) {
  const int pile = i / kPileHeight;
  const int level = i % kPileHeight;
  const float shift = level % 2 == 0 ? 0.0f : 0.15f;
  return {(static_cast<float>(pile % kPilesPerSide) - 4.5f) * kPileSpacing + shift,
          0.6f + 1.2f * static_cast<float>(level),
          (static_cast<float>(pile / kPilesPerSide) - 4.5f) * kPileSpacing};
}

void ReportPiles(benchmark::State& state, int awake, double heights) {
  state.counters["awake"] = awake;
  state.counters["meanY"] = heights / kBoxes;
}

void BM_PhysicsPilesEngine(benchmark::State& state) {
  uint64_t allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<Engine>();
    GameObject& floor = engine->CreateObject("Floor");
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().size = {kFloorSize, 1, kFloorSize};
    floor.AddComponent<BenchContactSink>();
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < kBoxes; ++i) {
      GameObject& box = engine->CreateObject("Box");
      box.GetTransform().SetPosition(BoxCentre(i));
      box.AddComponent<BoxCollider>();
      Rigidbody& rb = box.AddComponent<Rigidbody>();
      rb.SetAngularDrag(0.0f);
      box.AddComponent<BenchContactSink>();
      bodies.push_back(&rb);
    }
    int steps = 0;
    engine->AddStageHook(FrameStage::PhysicsStep, [&steps] { ++steps; });
    engine->Frame(0.0f);  // Awake and Start, no step
    RaycastHit hit;
    engine->Physics().Raycast({0, 100, 0}, {0, -1, 0}, hit);  // builds the Bullet world
    const uint64_t before = AllocationCount();
    state.ResumeTiming();
    for (int s = 0; s < kSteps; ++s) engine->Frame(kStep);
    state.PauseTiming();
    allocations += AllocationCount() - before;
    if (steps != kSteps) state.SkipWithError("a frame did not take exactly one physics step");
    int awake = 0;
    double heights = 0;
    for (Rigidbody* rb : bodies) {
      awake += rb->Velocity().Magnitude() > 0.0f ? 1 : 0;
      heights += rb->GetTransform().Position().y;
    }
    ReportPiles(state, awake, heights);
    engine.reset();
    state.ResumeTiming();
  }
  ReportAllocations(state, allocations);
  state.SetItemsProcessed(state.iterations() * kSteps);
}

// `compound`: each box wrapped in a one-child compound as the engine does, to tell
// the cost of that shape apart from the cost of the engine's own work.
void RunBulletPiles(benchmark::State& state, bool compound) {
  uint64_t allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto w = std::make_unique<PhysicsBaselineWorld>();
    w->Static(w->Box({kFloorSize, 1, kFloorSize}), {0, -0.5f, 0});
    std::vector<btRigidBody*> bodies;
    for (int i = 0; i < kBoxes; ++i) {
      const Vector3 at = BoxCentre(i);
      btBoxShape& box = w->Box({1, 1, 1});
      btCollisionShape& shape = compound ? static_cast<btCollisionShape&>(w->Compound(box)) : box;
      bodies.push_back(&w->Dynamic(shape, 1.0f, {at.x, at.y, at.z}, &box));
    }
    const uint64_t before = AllocationCount();
    state.ResumeTiming();
    for (int s = 0; s < kSteps; ++s) w->world.stepSimulation(kStep, 0, kStep);
    state.PauseTiming();
    allocations += AllocationCount() - before;
    int awake = 0;
    double heights = 0;
    for (btRigidBody* b : bodies) {
      awake += b->getLinearVelocity().length() > 0.0f ? 1 : 0;
      heights += b->getWorldTransform().getOrigin().y();
    }
    ReportPiles(state, awake, heights);
    w.reset();
    state.ResumeTiming();
  }
  ReportAllocations(state, allocations);
  state.SetItemsProcessed(state.iterations() * kSteps);
}

void BM_PhysicsPilesBullet(benchmark::State& state) {
  RunBulletPiles(state, false);
}
void BM_PhysicsPilesBulletCompound(benchmark::State& state) {
  RunBulletPiles(state, true);
}

}  // namespace

BENCHMARK(BM_PhysicsPilesBullet)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsPilesBulletCompound)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsPilesEngine)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace tarn::bench
