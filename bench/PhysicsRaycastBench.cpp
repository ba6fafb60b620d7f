// 1,000 ray casts into 3,000 static colliders through the engine's Raycast against
// Bullet's own ray test (closest hit) on the same shapes.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/PhysicsBaselineWorld.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"

namespace tarn::bench {

namespace {

// Times one seeded set of rays against one grid of boxes and balls in two physics engines. Both
// benchmarks place their colliders through ColliderAt, advance the world once and build the rays
// before the allocation count and the timed loop start, so setup stays out of the results. Each
// reports its allocations, the rays as items processed and the hits of a single pass, so the two
// hit counts can be compared.
constexpr int kAcross = 20;
constexpr int kUp = 10;
constexpr int kDeep = 15;
constexpr int kColliders = kAcross * kUp * kDeep;
constexpr int kRays = 1000;
constexpr float kSpacing = 3.0f;
constexpr float kReach = 100.0f;
constexpr float kStep = 0.02f;

// Boxes of 1 m and balls of 0.5 m radius, alternating on a grid.
struct Placed {
  Vector3 at;
  bool box;
};
// Unpacks i with x running fastest, then y, then z: i = 421 gives x = 1, y = 21 % 10 = 1, z = 421
// / 200 = 2, so a ball at (3, 3, 6).
Placed ColliderAt(int i) {
  const int x = i % kAcross;
  const int y = (i / kAcross) % kUp;
  const int z = i / (kAcross * kUp);
  return {{static_cast<float>(x) * kSpacing, static_cast<float>(y) * kSpacing,
           static_cast<float>(z) * kSpacing},
          i % 2 == 0};
}

struct Ray {
  Vector3 origin;
  Vector3 direction;
};

// Origins around and inside the grid, directions all over the sphere; seeded, so both
// benchmarks cast the same rays.
std::vector<Ray> Rays() {
  std::mt19937 random(6);
  std::uniform_real_distribution<float> x(-10.0f, kAcross * kSpacing + 10.0f);
  std::uniform_real_distribution<float> y(-10.0f, kUp * kSpacing + 10.0f);
  std::uniform_real_distribution<float> z(-10.0f, kDeep * kSpacing + 10.0f);
  std::normal_distribution<float> d;
  std::vector<Ray> rays;
  for (int i = 0; i < kRays; ++i) {
    // Three independent normal values have no preferred direction, so scaling them to unit length
    // spreads the rays evenly; uniform values would crowd towards the corners of a cube.
    Vector3 dir{d(random), d(random), d(random)};
    rays.push_back({{x(random), y(random), z(random)}, dir / dir.Magnitude()});
  }
  return rays;
}

void BM_PhysicsRaycastEngine(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < kColliders; ++i) {
    const Placed p = ColliderAt(i);
    GameObject& go = engine.CreateObject("Collider");
    go.GetTransform().SetPosition(p.at);
    if (p.box)
      go.AddComponent<BoxCollider>();
    else
      go.AddComponent<SphereCollider>().radius = 0.5f;
  }
  engine.Frame(kStep);
  const std::vector<Ray> rays = Rays();
  PhysicsWorld& physics = engine.Physics();
  int hits = 0;
  const uint64_t before = AllocationCount();
  for (auto _ : state) {
    // Reset on each pass, so the counter holds the hits of one pass rather than a total that grows
    // with the iterations.
    hits = 0;
    for (const Ray& r : rays) {
      RaycastHit hit;
      hits += physics.Raycast(r.origin, r.direction, hit, kReach) ? 1 : 0;
      benchmark::DoNotOptimize(hit);
    }
  }
  ReportAllocations(state, AllocationCount() - before);
  state.counters["hits"] = hits;
  state.SetItemsProcessed(state.iterations() * kRays);
}

void BM_PhysicsRaycastBullet(benchmark::State& state) {
  PhysicsBaselineWorld w;
  btBoxShape& box = w.Box({1, 1, 1});
  btSphereShape& ball = w.Sphere(0.5f);
  for (int i = 0; i < kColliders; ++i) {
    const Placed p = ColliderAt(i);
    w.Static(p.box ? static_cast<btCollisionShape&>(box) : ball, {p.at.x, p.at.y, p.at.z});
  }
  // With zero substeps Bullet advances once by the given time instead of splitting it into fixed
  // steps.
  w.world.stepSimulation(kStep, 0, kStep);
  const std::vector<Ray> rays = Rays();
  int hits = 0;
  const uint64_t before = AllocationCount();
  for (auto _ : state) {
    hits = 0;
    for (const Ray& r : rays) {
      const btVector3 from(r.origin.x, r.origin.y, r.origin.z);
      // Bullet takes an end point, not a direction and a length; the direction is a unit vector,
      // so the ray is kReach long.
      const btVector3 to = from + btVector3(r.direction.x, r.direction.y, r.direction.z) * kReach;
      // Made anew for each ray, because it keeps the closest hit fraction so far and would reject
      // farther hits of the next ray.
      btCollisionWorld::ClosestRayResultCallback hit(from, to);
      w.world.rayTest(from, to, hit);
      hits += hit.hasHit() ? 1 : 0;
      benchmark::DoNotOptimize(hit.m_hitPointWorld);
    }
  }
  ReportAllocations(state, AllocationCount() - before);
  state.counters["hits"] = hits;
  state.SetItemsProcessed(state.iterations() * kRays);
}

}  // namespace

BENCHMARK(BM_PhysicsRaycastBullet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsRaycastEngine)->Unit(benchmark::kMicrosecond);

}  // namespace tarn::bench
