#pragma once
// ImGuiLayer: the window's Dear ImGui layer. Each shown frame it runs the engine's
// immediate-mode GUI pass (GuiSystem) and draws its boxes and labels, then, while it is
// open (F1), the panel. Everything is drawn into the game's image, in game pixels with
// the origin top-left, so that it is scaled with the game and screenshots show it. While
// the debug panel is open it takes the mouse and key events it uses; the game never sees F1.
// Internal to window code.

#include <cstdint>
#include <memory>

#include "platform/math/Rect.h"

#include "platform/window/backend/WindowLayer.h"

struct ImGuiContext;

namespace tarn {

class Engine;
class GlRenderer;
class DebugPanelView;

class ImGuiLayer final : public WindowLayer {
 public:
  /// `engine` and `renderer` outlive the layer.
  ImGuiLayer(Engine& engine, GlRenderer& renderer);
  ~ImGuiLayer() override;
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;

  void Start(SDL_Window* window, void* glContext) override;
  bool OnEvent(const SDL_Event& event) override;
  void Draw() override;

 private:
  void DrawGuiPass();
  /// Where the game's image lies in the window, in window points from the top-left.
  Rect ImageInPoints() const;
  /// Game pixels per window point.
  float PixelsPerPoint() const;

  Engine& engine_;
  GlRenderer& renderer_;
  SDL_Window* window_ = nullptr;
  ImGuiContext* context_ = nullptr;
  std::unique_ptr<DebugPanelView> panel_;
  uint64_t drawnFrame_ = UINT64_MAX;
  bool started_ = false;
};

}  // namespace tarn
