#pragma once
// RenderPipeline: the engine's drawing stage. While a backend is attached (a window is
// open) it runs at FrameStage::Draw, after the late updates and the cameras: the
// FrameBuilder makes the frame of the world, then every pass adds to it in the order the
// passes were added (UiRenderPass adds overlay triangles, debug drawing adds items), then
// the backend draws it. Without a backend (headless) nothing of this runs.

#include <functional>
#include <memory>

#include "platform/core/Connection.h"
#include "platform/core/RuntimeListeners.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/RenderFrame.h"

namespace tarn {

class Engine;
class RenderBackend;

class RenderPipeline {
 public:
  static RenderPipeline& Of(Engine& engine);

  /// Draws every frame of `engine` into `backend` from now on; null stops. The backend
  /// must stay alive until it is detached (the window detaches it when it closes).
  void Attach(Engine& engine, RenderBackend* backend);
  bool Attached() const { return backend_ != nullptr; }

  /// Adds a pass; it stays until the connection is disconnected or destroyed. A pass that
  /// throws is logged and the frame is drawn without the rest of its additions.
  Connection AddPass(std::function<void(RenderFrame&)> pass);

  /// The frame drawn last (empty before the first).
  const RenderFrame& LastFrame() const { return frame_; }

 private:
  void Draw(Engine& engine);

  RenderBackend* backend_ = nullptr;
  bool hooked_ = false;
  FrameBuilder builder_;
  RenderFrame frame_;
  std::shared_ptr<RuntimeListeners<RenderFrame*>> passes_ =
      std::make_shared<RuntimeListeners<RenderFrame*>>();
};

}  // namespace tarn
