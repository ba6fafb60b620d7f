/*
 * Runs a scene with one camera and one cube through the pipeline and counts what reaches a
 * backend. Each engine step with a backend attached builds a frame, lets the added passes change
 * it and then calls Render; without a backend, Render is not reached. The counts therefore depend
 * on the order of Attach, AddPass, Disconnect and Step.
 */
#include "platform/render/RenderPipeline.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/camera/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderBackend.h"
#include "tests/support/SceneFixture.h"

namespace tarn::test {
namespace {

// Keeps what it was asked to draw.
class RecordingBackend final : public RenderBackend {
 public:
  void Render(const RenderFrame& frame) override {
    ++frames;
    // Overwritten at each call, so items and quads describe the last frame, while frames adds up.
    items = frame.opaque.size() + frame.transparent.size();
    quads = frame.overlay.size();
  }
  int frames = 0;
  size_t items = 0;
  size_t quads = 0;
};

class RenderPipelineTest : public SceneFixture {};

TEST_F(RenderPipelineTest, AttachedItDrawsEachFrameWithThePassesAdditionsUntilDetached) {
  GameObject& view = Make("view");
  view.SetTag("MainCamera");
  view.AddComponent<Camera>();
  GameObject& cube = Make("cube");
  cube.GetTransform().SetPosition({0, 0, 5});
  cube.AddComponent<MeshFilter>().SetMesh(&Mesh::Primitive(engine, PrimitiveType::Cube));
  cube.AddComponent<MeshRenderer>();

  RenderPipeline& pipeline = RenderPipeline::Of(engine);
  RecordingBackend backend;
  Step();
  EXPECT_EQ(backend.frames, 0);  // headless: nothing is built or drawn

  pipeline.Attach(engine, &backend);
  Connection label = pipeline.AddPass([](RenderFrame& f) {
    f.overlay.push_back({{10, 10, 100, 20}, Color::Black(), nullptr, {0, 0, 1, 1}});
  });
  // A pass that throws must cost only its own additions: the error is logged, and the frame still
  // reaches the backend with the label's quad.
  Connection broken = pipeline.AddPass([](RenderFrame&) { throw std::runtime_error("no font"); });
  Step(2);
  EXPECT_EQ(backend.frames, 2);
  EXPECT_EQ(backend.items, 1u);
  EXPECT_EQ(backend.quads, 1u);
  EXPECT_TRUE(log.HasError("no font"));
  EXPECT_EQ(pipeline.LastFrame().overlay.size(), 1u);

  label.Disconnect();
  Step();
  EXPECT_EQ(backend.quads, 0u);
  pipeline.Attach(engine, nullptr);
  Step();
  // Two frames with the label and one after its removal; the step after detaching adds none.
  EXPECT_EQ(backend.frames, 3);
}

}  // namespace
}  // namespace tarn::test
