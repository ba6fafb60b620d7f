// 1,000 contacts beginning in one step, each reported to an OnContactEnterHandler with
// one authored listener, against raising the same event directly. The step without
// handlers and the same step on Bullet directly tell apart the handler's part of a
// report from the engine's contact bookkeeping.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/PhysicsBaselineWorld.h"
#include "framework/events/CollisionEvent.h"
#include "framework/events/handlers/OnContactEnterHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/KindBuilder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace tarn::bench {

class BenchCollisionCounter : public Component {
  TARN_KIND(BenchCollisionCounter, Component)

 public:
  void Take(const Collision& c) { points += c.contacts.size(); }

  uint64_t points = 0;
};

TARN_DEFINE_KIND(BenchCollisionCounter) {
  kind.Op<&BenchCollisionCounter::Take>("Take");
}

namespace {

constexpr int kContacts = 1000;
constexpr int kRow = 40;
constexpr float kStep = 0.02f;
// A box rests on its tile 5 mm deep, within the contact offset; lifted, it is 5 m away.
constexpr float kTouching = 0.995f;
constexpr float kLifted = 5.0f;

Vector3 TileAt(int i) {
  return {static_cast<float>(i % kRow) * 2.0f, 0.0f, static_cast<float>(i / kRow) * 2.0f};
}

// A static tile under each of 1,000 weightless boxes; `handlers`: each box has an
// OnContactEnterHandler wired to one counter, else a component without contact calls.
struct ContactRig {
  Engine engine;
  std::vector<Rigidbody*> boxes;
  BenchCollisionCounter* counter = nullptr;

  explicit ContactRig(bool handlers) {
    counter = &engine.CreateObject("Counter").AddComponent<BenchCollisionCounter>();
    const OperationInfo& take = *BenchCollisionCounter::StaticKind().FindOperations("Take").front();
    for (int i = 0; i < kContacts; ++i) {
      GameObject& tile = engine.CreateObject("Tile");
      tile.GetTransform().SetPosition(TileAt(i));
      tile.AddComponent<BoxCollider>();
      GameObject& box = engine.CreateObject("Box");
      box.AddComponent<BoxCollider>();
      Rigidbody& rb = box.AddComponent<Rigidbody>();
      rb.SetUseGravity(false);
      if (handlers)
        box.AddComponent<OnContactEnterHandler>().onContactEnter.AddAuthored(*counter, take);
      else
        box.AddComponent<BenchCollisionCounter>();
      boxes.push_back(&rb);
    }
    // One landing and lift-off untimed, so that the timed ones see the steady state.
    Place(kTouching);
    engine.Frame(kStep);
    Place(kLifted);
    engine.Frame(kStep);
  }
  void Place(float height) {
    for (int i = 0; i < kContacts; ++i) {
      boxes[static_cast<size_t>(i)]->GetTransform().SetPosition(TileAt(i) + Vector3{0, height, 0});
      boxes[static_cast<size_t>(i)]->SetVelocity({});
      boxes[static_cast<size_t>(i)]->SetAngularVelocity({});
    }
  }
};

// Times the step in which every box lands on its tile; lifting them off again (their
// contacts end) is untimed.
void RunContactStep(benchmark::State& state, bool handlers) {
  ContactRig rig(handlers);
  uint64_t allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    rig.Place(kTouching);
    const uint64_t heard = rig.counter->points;
    const uint64_t before = AllocationCount();
    state.ResumeTiming();
    rig.engine.Frame(kStep);
    state.PauseTiming();
    allocations += AllocationCount() - before;
    if (handlers && rig.counter->points - heard < kContacts)
      state.SkipWithError("not every contact was reported");
    rig.Place(kLifted);
    rig.engine.Frame(kStep);
    state.ResumeTiming();
  }
  ReportAllocations(state, allocations);
  state.counters["allocsPerReport"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations() * kContacts);
  state.SetItemsProcessed(state.iterations() * kContacts);
}

void BM_PhysicsContactEnterHandlers(benchmark::State& state) {
  RunContactStep(state, true);
}
void BM_PhysicsContactEnterNoHandlers(benchmark::State& state) {
  RunContactStep(state, false);
}

// The same landing step on Bullet directly: the part of the engine's step that is the
// simulation itself.
void BM_PhysicsContactEnterBullet(benchmark::State& state) {
  PhysicsBaselineWorld w;
  w.world.setGravity(btVector3(0, 0, 0));
  btBoxShape& box = w.Box({1, 1, 1});
  std::vector<btRigidBody*> boxes;
  for (int i = 0; i < kContacts; ++i) {
    const Vector3 at = TileAt(i);
    w.Static(box, {at.x, at.y, at.z});
    boxes.push_back(&w.Dynamic(box, 1.0f, {at.x, kLifted, at.z}, &box));
  }
  auto place = [&](float height) {
    for (int i = 0; i < kContacts; ++i) {
      const Vector3 at = TileAt(i);
      btRigidBody& b = *boxes[static_cast<size_t>(i)];
      const btTransform pose(btQuaternion::getIdentity(), btVector3(at.x, height, at.z));
      b.setWorldTransform(pose);
      b.setInterpolationWorldTransform(pose);
      b.setLinearVelocity(btVector3(0, 0, 0));
      b.setAngularVelocity(btVector3(0, 0, 0));
      b.activate(true);
    }
  };
  w.world.stepSimulation(kStep, 0, kStep);
  uint64_t allocations = 0;
  int touching = 0;
  for (auto _ : state) {
    state.PauseTiming();
    place(kTouching);
    const uint64_t before = AllocationCount();
    state.ResumeTiming();
    w.world.stepSimulation(kStep, 0, kStep);
    state.PauseTiming();
    allocations += AllocationCount() - before;
    touching = 0;
    for (int m = 0; m < w.dispatcher.getNumManifolds(); ++m)
      touching += w.dispatcher.getManifoldByIndexInternal(m)->getNumContacts() > 0 ? 1 : 0;
    place(kLifted);
    w.world.stepSimulation(kStep, 0, kStep);
    state.ResumeTiming();
  }
  ReportAllocations(state, allocations);
  state.counters["touching"] = touching;
  state.SetItemsProcessed(state.iterations() * kContacts);
}

// One raise of the event the handler raises, with one authored listener and a record
// like a face-on-face contact's (four points).
void BM_PhysicsCollisionEventRaise(benchmark::State& state) {
  Engine engine;
  auto& counter = engine.CreateObject("Counter").AddComponent<BenchCollisionCounter>();
  auto& handler = engine.CreateObject("Handler").AddComponent<OnContactEnterHandler>();
  handler.onContactEnter.AddAuthored(
      counter, *BenchCollisionCounter::StaticKind().FindOperations("Take").front());
  Collision record;
  record.gameObject = &counter.GetGameObject();
  record.contacts.resize(4);
  const uint64_t before = AllocationCount();
  for (auto _ : state) {
    handler.onContactEnter.Invoke(record);
    benchmark::ClobberMemory();
  }
  ReportAllocations(state, AllocationCount() - before);
}

}  // namespace

BENCHMARK(BM_PhysicsContactEnterBullet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsContactEnterNoHandlers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsContactEnterHandlers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsCollisionEventRaise);

}  // namespace tarn::bench
