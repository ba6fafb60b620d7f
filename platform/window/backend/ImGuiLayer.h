#pragma once
// ImGuiLayer: the window's Dear ImGui layer. Each shown frame it runs the engine's
// immediate-mode GUI pass (GuiSystem) and draws its boxes and labels, then, while it is
// open (F1), the panel. Everything is drawn into the game's image, in game pixels with
// the origin top-left, so that it is scaled with the game and screenshots show it. While
// the debug panel is open it takes the key events it uses and the mouse and touch events
// that fall on its windows as last drawn; a release and the moves of a held press go where
// the press went. The game never sees F1. Internal to window code.

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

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
  /// Who a press went to; its release and moves follow it there.
  enum class Owner : uint8_t { kNone, kPanel, kGame };

  void DrawGuiPass();
  /// Whether the panel takes a mouse or touch event.
  bool TakesPointer(const SDL_Event& event);
  /// Whether a point in window points lies on the panel as last drawn.
  bool OverPanel(float x, float y) const;
  /// Where the game's image lies in the window, in window points from the top-left.
  Rect ImageInPoints() const;
  /// Game pixels per window point.
  float PixelsPerPoint() const;

  Engine& engine_;
  GlRenderer& renderer_;
  SDL_Window* window_ = nullptr;
  ImGuiContext* context_ = nullptr;
  std::unique_ptr<DebugPanelView> panel_;
  // The panel's windows at the last Draw, in game pixels from the top-left; empty while it
  // was closed.
  std::vector<Rect> shown_;
  bool popupShown_ = false;
  std::array<Owner, 8> buttons_{};              // by SDL's button number
  std::unordered_map<int64_t, Owner> fingers_;  // by SDL's finger id
  uint64_t drawnFrame_ = UINT64_MAX;
  bool started_ = false;
};

}  // namespace tarn
