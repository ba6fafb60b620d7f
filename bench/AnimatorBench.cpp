// Posing 50 characters of 20 bones, each playing a looping clip with position and
// rotation keys on every bone, against a hand-written loop doing the same
// interpolation and writing the same transforms. The engine side is a whole frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/core/Engine.h"

namespace tarn::bench {

namespace {

// Two sides build the same clip and the same character hierarchies from these constants. The
// baseline samples the curves itself and writes to the bone transforms, while the engine side
// attaches an Animator to each root and is timed either through a full frame or through PoseAll
// alone. Each side finishes its setup before reading the allocation counter, so only the timed
// loop is counted. Both report 50 * 20 = 1000 items per iteration, which keeps their rates
// comparable.
constexpr int kCharacters = 50;
constexpr int kBones = 20;
constexpr int kKeys = 5;
constexpr float kLength = 0.8f;
constexpr float kFrame = 1.0f / 60.0f;

// Names both the clip's curve paths and the bone objects, so a curve with path "Bone7" matches the
// root's direct child "Bone7".
std::string BoneName(int i) {
  return "Bone" + std::to_string(i);
}

AnimationClip& MakeClip(Engine& engine) {
  auto& clip = engine.CreateAsset<AnimationClip>("Run");
  clip.length = kLength;
  for (int b = 0; b < kBones; ++b) {
    BoneCurve& curve = clip.curves.emplace_back();
    curve.path = BoneName(b);
    for (int k = 0; k < kKeys; ++k) {
      // Keys fall at 0, 0.2, 0.4, 0.6 and 0.8 s. The first sits at 0 and the last at kLength, so
      // every wrapped time has a key on either side.
      const float t = kLength * static_cast<float>(k) / (kKeys - 1);
      // Cycles through -30, 0 and 30 degrees, offset by bone: bone 1 gets 0, 30, -30, 0, 30.
      // Neighbouring keys therefore always differ.
      const auto angle = static_cast<float>(((k + b) % 3) * 30 - 30);
      PositionKey& position = curve.position.emplace_back();
      position.time = t;
      position.value = {0.1f * static_cast<float>(b), 0.05f * angle / 30.0f, 0};
      RotationKey& rotation = curve.rotation.emplace_back();
      rotation.time = t;
      rotation.value = Quaternion::Euler(angle, 0.5f * angle, 0);
    }
  }
  return clip;
}

// A run state that a float condition could leave, as the game's graphs do.
AnimatorController& MakeController(Engine& engine, AnimationClip& clip) {
  auto& controller = engine.CreateAsset<AnimatorController>("Character");
  controller.parameters.emplace_back().name = "Speed";  // a float
  AnimatorState& run = controller.states.emplace_back();
  run.name = "Run";
  run.clip = &clip;
  AnimatorTransition& stop = run.transitions.emplace_back();
  stop.to = "Idle";
  AnimatorCondition& slow = stop.conditions.emplace_back();
  // RunEngine sets Speed to 1.0, which is not less than 0.1, so the characters stay in Run.
  slow.parameter = "Speed";
  slow.mode = AnimatorConditionMode::Less;
  slow.threshold = 0.1f;
  // Growing the vector may move its elements, so `run` must not be used after this line.
  controller.states.emplace_back().name = "Idle";
  return controller;
}

// kCharacters roots of kBones children each; the bones of character c in out[c].
std::vector<std::vector<Transform*>> MakeCharacters(Engine& engine) {
  std::vector<std::vector<Transform*>> out(kCharacters);
  for (int c = 0; c < kCharacters; ++c) {
    Transform& root = engine.CreateObject("Character").GetTransform();
    for (int b = 0; b < kBones; ++b)
      out[static_cast<size_t>(c)].push_back(
          &engine.CreateObject(BoneName(b), &root).GetTransform());
  }
  return out;
}

// Returns the first key later than t, or the last key if there is none, because the search leaves
// the last one out. For t = 0.5 it gives the key at 0.6, and [-1] is the one at 0.4. Keys must be
// sorted, number at least two and start no later than t, or [-1] would fall before the array.
template <class Key>
const Key* After(const std::vector<Key>& keys, float t) {
  return std::upper_bound(keys.data(), keys.data() + keys.size() - 1, t,
                          [](float time, const Key& k) { return time < k.time; });
}

void BM_AnimatorBaseline(benchmark::State& state) {
  Engine engine;
  const AnimationClip& clip = MakeClip(engine);
  const auto characters = MakeCharacters(engine);
  std::vector<float> times(kCharacters, 0.0f);
  const uint64_t before = AllocationCount();
  for (auto _ : state) {
    for (int c = 0; c < kCharacters; ++c) {
      float& time = times[static_cast<size_t>(c)];
      time += kFrame;
      // Wraps into [0, kLength), the range After needs.
      const float t = std::fmod(time, kLength);
      const std::vector<Transform*>& bones = characters[static_cast<size_t>(c)];
      for (int b = 0; b < kBones; ++b) {
        // Curves and bones were created in the same order, so the index pairs them without a name
        // lookup.
        const BoneCurve& curve = clip.curves[static_cast<size_t>(b)];
        const PositionKey* p = After(curve.position, t);
        const float pu = (t - p[-1].time) / (p->time - p[-1].time);
        const RotationKey* r = After(curve.rotation, t);
        const float ru = (t - r[-1].time) / (r->time - r[-1].time);
        Transform* bone = bones[static_cast<size_t>(b)];
        bone->SetLocalPosition(Vector3::Lerp(p[-1].value, p->value, pu));
        bone->SetLocalRotation(Quaternion::Slerp(r[-1].value, r->value, ru));
      }
    }
    // Makes the compiler treat the written transforms as observed, so the stores are not optimised
    // away.
    benchmark::ClobberMemory();
  }
  ReportAllocations(state, AllocationCount() - before);
  state.SetItemsProcessed(state.iterations() * kCharacters * kBones);
}

// With `wholeFrame`, engine.Frame; otherwise only the animate stage's work.
void RunEngine(benchmark::State& state, bool wholeFrame) {
  Engine engine;
  AnimatorController& controller = MakeController(engine, MakeClip(engine));
  MakeCharacters(engine);
  for (GameObject* root : engine.AllObjects()) {
    // AllObjects also yields the bones; only parentless objects are character roots and get an
    // Animator.
    if (root->GetTransform().Parent() != nullptr) continue;
    auto& animator = root->AddComponent<Animator>();
    animator.SetController(&controller);
    animator.SetFloat("Speed", 1.0f);
  }
  // Run before the counter is read, so the allocations of this first frame stay out of the result.
  engine.Frame(kFrame);  // the first posing binds the bones
  AnimatorSystem& system = AnimatorSystem::Of(engine);
  const uint64_t before = AllocationCount();
  for (auto _ : state) {
    if (wholeFrame)
      engine.Frame(kFrame);
    else
      system.PoseAll();
    benchmark::ClobberMemory();
  }
  ReportAllocations(state, AllocationCount() - before);
  state.SetItemsProcessed(state.iterations() * kCharacters * kBones);
}

void BM_AnimatorFrame(benchmark::State& state) {
  RunEngine(state, true);
}

void BM_AnimatorPoseAll(benchmark::State& state) {
  RunEngine(state, false);
}

}  // namespace

BENCHMARK(BM_AnimatorBaseline);
BENCHMARK(BM_AnimatorFrame);
BENCHMARK(BM_AnimatorPoseAll);

}  // namespace tarn::bench
