/*
 * Runs the drawing step of each frame: Attach installs one Draw hook, and Draw builds the frame,
 * lets the passes added through AddPass change it, then hands it to the backend.
 */
#include "platform/render/RenderPipeline.h"

#include "platform/core/Engine.h"
#include "platform/render/RenderBackend.h"

namespace tarn {

RenderPipeline& RenderPipeline::Of(Engine& engine) {
  return engine.Global<RenderPipeline>();
}

void RenderPipeline::Attach(Engine& engine, RenderBackend* backend) {
  backend_ = backend;
  // Detaching leaves the hook installed, so hooked_ keeps a second Attach from drawing each frame
  // twice.
  if (backend_ != nullptr && !hooked_) {
    hooked_ = true;
    engine.AddStageHook(FrameStage::Draw, [this, &engine] { Draw(engine); });
  }
}

Connection RenderPipeline::AddPass(std::function<void(RenderFrame&)> pass) {
  const ListenerId id = passes_->Add([fn = std::move(pass)](RenderFrame* const& f) { fn(*f); });
  return Connection(passes_, id);
}

void RenderPipeline::Draw(Engine& engine) {
  if (backend_ == nullptr) return;
  builder_.Build(engine, frame_);
  RenderFrame* frame = &frame_;
  passes_->Raise(
      [] {},
      [&engine] { engine.ReportFailure(nullptr, "a drawing pass", std::current_exception()); },
      frame);
  backend_->Render(frame_);
}

}  // namespace tarn
