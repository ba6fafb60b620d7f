// 3,000 boxes dropped in piles onto a static floor for 300 steps: whole engine frames
// (transform sync, pose write-back, contact reports to components that do nothing)
// against the same world stepped on Bullet directly.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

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

// The engine's scene of piles, Awake and Start run and its Bullet world built.
struct EnginePiles {
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  std::vector<Rigidbody*> bodies;
  int steps = 0;

  EnginePiles() {
    GameObject& floor = engine->CreateObject("Floor");
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().size = {kFloorSize, 1, kFloorSize};
    floor.AddComponent<BenchContactSink>();
    for (int i = 0; i < kBoxes; ++i) {
      GameObject& box = engine->CreateObject("Box");
      box.GetTransform().SetPosition(BoxCentre(i));
      box.AddComponent<BoxCollider>();
      Rigidbody& rb = box.AddComponent<Rigidbody>();
      rb.SetAngularDrag(0.0f);
      box.AddComponent<BenchContactSink>();
      bodies.push_back(&rb);
    }
    engine->AddStageHook(FrameStage::PhysicsStep, [this] { ++steps; });
    engine->Frame(0.0f);  // Awake and Start, no step
    RaycastHit hit;
    engine->Physics().Raycast({0, 100, 0}, {0, -1, 0}, hit);  // builds the Bullet world
  }
  void Step() { engine->Frame(kStep); }
  void Report(benchmark::State& state) const {
    int awake = 0;
    double heights = 0;
    for (Rigidbody* rb : bodies) {
      awake += rb->Velocity().Magnitude() > 0.0f ? 1 : 0;
      heights += rb->GetTransform().Position().y;
    }
    ReportPiles(state, awake, heights);
  }
};

// The same piles on Bullet directly; `compound`: each box wrapped in a one-child
// compound, to tell the cost of that shape apart from the cost of the engine's own work;
// `readContacts`: after each step, a plain walk over what any layer that reports
// contacts has to read of Bullet's (each manifold's bodies and count, each point's
// distance, place, normal and impulse, and the two objects' user indices), to tell
// that read apart from the rest.
struct BulletPiles {
  std::unique_ptr<PhysicsBaselineWorld> w = std::make_unique<PhysicsBaselineWorld>();
  std::vector<btRigidBody*> bodies;
  bool readContacts = false;

  explicit BulletPiles(bool compound, bool readsContacts = false) : readContacts(readsContacts) {
    w->Static(w->Box({kFloorSize, 1, kFloorSize}), {0, -0.5f, 0});
    for (int i = 0; i < kBoxes; ++i) {
      const Vector3 at = BoxCentre(i);
      btBoxShape& box = w->Box({1, 1, 1});
      btCollisionShape& shape = compound ? static_cast<btCollisionShape&>(w->Compound(box)) : box;
      bodies.push_back(&w->Dynamic(shape, 1.0f, {at.x, at.y, at.z}, &box));
    }
  }
  void Step() {
    w->world.stepSimulation(kStep, 0, kStep);
    if (readContacts) ReadContacts();
  }
  void ReadContacts() const {
    float sum = 0;
    for (int i = 0; i < w->dispatcher.getNumManifolds(); ++i) {
      const btPersistentManifold* m = w->dispatcher.getManifoldByIndexInternal(i);
      if (m->getNumContacts() == 0) continue;
      // Whose contact it is: the objects' own user indices name them.
      sum += static_cast<float>(m->getBody0()->getUserIndex() + m->getBody1()->getUserIndex());
      for (int j = 0; j < m->getNumContacts(); ++j) {
        const btManifoldPoint& p = m->getContactPoint(j);
        if (p.getDistance() > 0.01f) continue;
        sum += p.getAppliedImpulse() + p.getPositionWorldOnB().x() + p.m_normalWorldOnB.y();
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  void Report(benchmark::State& state) const {
    int awake = 0;
    double heights = 0;
    for (btRigidBody* b : bodies) {
      awake += b->getLinearVelocity().length() > 0.0f ? 1 : 0;
      heights += b->getWorldTransform().getOrigin().y();
    }
    ReportPiles(state, awake, heights);
  }
};

void BM_PhysicsPilesEngine(benchmark::State& state) {
  uint64_t allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto piles = std::make_unique<EnginePiles>();
    const uint64_t before = AllocationCount();
    state.ResumeTiming();
    for (int s = 0; s < kSteps; ++s) piles->Step();
    state.PauseTiming();
    allocations += AllocationCount() - before;
    if (piles->steps != kSteps)
      state.SkipWithError("a frame did not take exactly one physics step");
    piles->Report(state);
    piles.reset();
    state.ResumeTiming();
  }
  ReportAllocations(state, allocations);
  state.SetItemsProcessed(state.iterations() * kSteps);
}

void RunBulletPiles(benchmark::State& state, bool compound, bool readContacts = false) {
  uint64_t allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto piles = std::make_unique<BulletPiles>(compound, readContacts);
    const uint64_t before = AllocationCount();
    state.ResumeTiming();
    for (int s = 0; s < kSteps; ++s) piles->Step();
    state.PauseTiming();
    allocations += AllocationCount() - before;
    piles->Report(state);
    piles.reset();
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
void BM_PhysicsPilesBulletContacts(benchmark::State& state) {
  RunBulletPiles(state, false, true);
}

// Both worlds side by side, stepped in turns of a few steps, so that a machine whose
// speed drifts over seconds slows both alike: the time is the engine's, "bullet_ms"
// the baseline's over the same turns, "ratio" the one over the other.
void BM_PhysicsPilesPaired(benchmark::State& state) {
  constexpr int kTurn = 50;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    auto engine = std::make_unique<EnginePiles>();
    auto bullet = std::make_unique<BulletPiles>(false);
    Clock::duration engineTime{};
    Clock::duration bulletTime{};
    for (int s = 0; s < kSteps; s += kTurn) {
      const auto t0 = Clock::now();
      for (int k = 0; k < kTurn; ++k) bullet->Step();
      const auto t1 = Clock::now();
      for (int k = 0; k < kTurn; ++k) engine->Step();
      const auto t2 = Clock::now();
      bulletTime += t1 - t0;
      engineTime += t2 - t1;
    }
    if (engine->steps != kSteps)
      state.SkipWithError("a frame did not take exactly one physics step");
    const double engineSeconds = std::chrono::duration<double>(engineTime).count();
    const double bulletSeconds = std::chrono::duration<double>(bulletTime).count();
    state.SetIterationTime(engineSeconds);
    state.counters["bullet_ms"] = bulletSeconds * 1e3;
    state.counters["ratio"] = engineSeconds / bulletSeconds;
    engine->Report(state);
  }
}

}  // namespace

BENCHMARK(BM_PhysicsPilesBullet)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsPilesBulletCompound)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsPilesBulletContacts)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsPilesEngine)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsPilesPaired)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace tarn::bench
