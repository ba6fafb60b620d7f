// The renderer's CPU work for one frame of 5,000 mesh renderers (culling against the view,
// sorting, making the draw list, then issuing the draws) against a plain loop over the same
// visible objects that computes their model matrices and issues the same draws in the same
// order. The scene stands still, but the builder keeps no pose between frames: each frame
// reads every renderer's transform and makes its matrix, as the baseline does. Neither
// touches a graphics API: a draw is recorded as a command-buffer renderer records it (a
// state change when the mesh or the material differs from the previous draw, the model
// matrix and the colour copied into the command), into a buffer reused per frame.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "bench/AllocationCounter.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderFrame.h"

namespace tarn::bench {
namespace {

constexpr int kRenderers = 5000;
constexpr int kMaterials = 8;

struct Command {
  const Mesh* mesh;
  const Material* material;
  int subMesh;
  float model[16];
  float colour[4];
};

struct DrawSink {
  std::vector<Command> commands;
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  uint64_t stateChanges = 0;
  uintptr_t checksum = 0;

  DrawSink() { commands.reserve(kRenderers); }
  void BeginFrame() {
    commands.clear();
    mesh = nullptr;
    material = nullptr;
  }
};

[[gnu::noinline]] void IssueDraw(DrawSink& sink, const Mesh* mesh, int subMesh,
                                 const Material* material, const Matrix4x4& model) {
  if (mesh != sink.mesh || material != sink.material) {
    ++sink.stateChanges;
    sink.mesh = mesh;
    sink.material = material;
  }
  Command& c = sink.commands.emplace_back();
  c.mesh = mesh;
  c.material = material;
  c.subMesh = subMesh;
  std::memcpy(c.model, model.m.data(), sizeof c.model);
  const Color colour = material != nullptr ? material->color : Color::White();
  c.colour[0] = colour.r;
  c.colour[1] = colour.g;
  c.colour[2] = colour.b;
  c.colour[3] = colour.a;
  sink.checksum += reinterpret_cast<uintptr_t>(mesh) ^ static_cast<uintptr_t>(subMesh);
}

// 5,000 renderers on a grid: all inside the camera's view, or (`outside`) a fifth of them
// behind it; four meshes, eight materials, one in eight transparent.
struct Scene {
  Engine engine;
  std::vector<Material*> materials;

  explicit Scene(bool outside) {
    GameObject& view = engine.CreateObject("view");
    view.SetTag("MainCamera");
    view.AddComponent<Camera>();
    for (int i = 0; i < kMaterials; ++i) {
      Material& m = engine.CreateAsset<Material>("m" + std::to_string(i));
      m.transparent = i == kMaterials - 1;
      materials.push_back(&m);
    }
    const PrimitiveType meshes[] = {PrimitiveType::Cube, PrimitiveType::Sphere,
                                    PrimitiveType::Capsule, PrimitiveType::Cylinder};
    for (int i = 0; i < kRenderers; ++i) {
      GameObject& go = engine.CreateObject("r" + std::to_string(i));
      // 20 x 25 columns and rows, 10 layers from 40 to 85 units ahead.
      const float x = static_cast<float>(i % 20) - 9.5f;
      const float y = static_cast<float>((i / 20) % 25) - 12.0f;
      const float layer = static_cast<float>(i / 500);
      const float z = outside && i % 5 == 0 ? -10.0f : 40.0f + layer * 5.0f;
      go.GetTransform().SetPosition({x * 1.2f, y * 1.6f, z});
      go.GetTransform().SetRotation(Quaternion::Euler(0, static_cast<float>(i % 360), 0));
      go.AddComponent<MeshFilter>().SetMesh(&Mesh::Primitive(engine, meshes[i % 4]));
      go.AddComponent<MeshRenderer>().SetMaterial(
          materials[static_cast<size_t>(i * 7 % kMaterials)]);
    }
    engine.Frame(1.0f / 60.0f);
  }
};

// The transform and draw of each item of `frame`, in drawing order.
struct Drawn {
  const Transform* transform;
  const Mesh* mesh;
  const Material* material;
};
std::vector<Drawn> DrawnObjects(Engine& engine, const RenderFrame& frame) {
  std::vector<Drawn> out;
  for (const auto* list : {&frame.opaque, &frame.transparent})
    for (const DrawItem& item : *list)
      for (GameObject* go : engine.AllObjects()) {
        const Transform& t = go->GetTransform();
        if (t.Position() == Vector3{item.model(0, 3), item.model(1, 3), item.model(2, 3)} &&
            go->GetComponent<MeshRenderer>() != nullptr) {
          out.push_back({&t, item.mesh, item.material});
          break;
        }
      }
  return out;
}

// Frames of the builder and their draws; `beforeFrame` runs before each, inside the timing.
template <class BeforeFrame>
void RunFrames(benchmark::State& state, Scene& scene, BeforeFrame beforeFrame) {
  FrameBuilder builder;
  RenderFrame frame;
  DrawSink sink;
  builder.Build(scene.engine, frame);  // the lists reach their size once
  const uint64_t before = AllocationCount();
  for (auto _ : state) {
    beforeFrame();
    sink.BeginFrame();
    builder.Build(scene.engine, frame);
    for (const auto* list : {&frame.opaque, &frame.transparent})
      for (const DrawItem& item : *list)
        IssueDraw(sink, item.mesh, item.subMesh, item.material, item.model);
    benchmark::DoNotOptimize(sink.checksum);
  }
  ReportAllocations(state, AllocationCount() - before);
  state.counters["draws"] = static_cast<double>(frame.opaque.size() + frame.transparent.size());
  state.counters["changes"] =
      static_cast<double>(sink.stateChanges) / static_cast<double>(state.iterations());
  state.counters["culled"] = static_cast<double>(frame.culled);
  state.SetItemsProcessed(state.iterations() * kRenderers);
}

void BM_RenderFrame(benchmark::State& state) {
  Scene scene(state.range(0) != 0);
  RunFrames(state, scene, [] {});
}

// Diagnostic: one renderer changes its material every frame, so the builder lays out all of
// its entries again each frame instead of keeping them.
void BM_RenderFrameMaterialChange(benchmark::State& state) {
  Scene scene(false);
  MeshRenderer* changing = scene.engine.FindObjectOfType<MeshRenderer>();
  size_t next = 0;
  RunFrames(state, scene,
            [&] { changing->SetMaterial(scene.materials[next++ % (kMaterials - 1)]); });
}

void BM_RenderBaseline(benchmark::State& state) {
  Scene scene(state.range(0) != 0);
  RenderFrame frame;
  FrameBuilder().Build(scene.engine, frame);
  // The visible objects in the order the frame draws them, as plain values.
  struct Plain {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    const Mesh* mesh;
    const Material* material;
  };
  std::vector<Plain> plain;
  for (const Drawn& d : DrawnObjects(scene.engine, frame))
    plain.push_back({d.transform->Position(), d.transform->Rotation(), d.transform->LossyScale(),
                     d.mesh, d.material});
  DrawSink sink;
  const uint64_t before = AllocationCount();
  for (auto _ : state) {
    sink.BeginFrame();
    for (const Plain& p : plain)
      IssueDraw(sink, p.mesh, 0, p.material, Matrix4x4::TRS(p.position, p.rotation, p.scale));
    benchmark::DoNotOptimize(sink.checksum);
  }
  ReportAllocations(state, AllocationCount() - before);
  state.counters["draws"] = static_cast<double>(plain.size());
  state.counters["changes"] =
      static_cast<double>(sink.stateChanges) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * kRenderers);
}

// The same loop reading each object's own Transform where the scene keeps it, instead of a
// packed copy: the draw calls and the transform reads any renderer has to make, without the
// culling, grouping and sorting.
void BM_RenderBaselineTransforms(benchmark::State& state) {
  Scene scene(state.range(0) != 0);
  RenderFrame frame;
  FrameBuilder().Build(scene.engine, frame);
  const std::vector<Drawn> linked = DrawnObjects(scene.engine, frame);
  DrawSink sink;
  for (auto _ : state) {
    sink.BeginFrame();
    for (const Drawn& l : linked)
      IssueDraw(sink, l.mesh, 0, l.material,
                Matrix4x4::TRS(l.transform->Position(), l.transform->Rotation(),
                               l.transform->LossyScale()));
    benchmark::DoNotOptimize(sink.checksum);
  }
  state.counters["draws"] = static_cast<double>(linked.size());
  state.counters["changes"] =
      static_cast<double>(sink.stateChanges) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * kRenderers);
}

BENCHMARK(BM_RenderBaselineTransforms)
    ->ArgName("outside")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderBaseline)->ArgName("outside")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderFrame)->ArgName("outside")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderFrameMaterialChange)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarn::bench
