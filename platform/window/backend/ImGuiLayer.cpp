#include "platform/window/backend/ImGuiLayer.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <filesystem>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/debug/DebugPanel.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/backend/GlRenderer.h"
#include "platform/ui/GuiSystem.h"
#include "platform/window/backend/DebugPanelView.h"

namespace tarn {

namespace {

// Glyphs are rasterised once at this size and scaled to every size asked for.
constexpr float kAtlasFontSize = 32.0f;
// The debug panel's text, in window points.
constexpr float kDebugPanelFontPoints = 15.0f;
constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// ImGui takes a press this close outside a resizable window's edge (its hover padding, in
// its pixels) as a grab of the edge.
constexpr float kEdgeGrabPixels = 4.0f;

ImU32 ToImColor(const Color& c) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

bool IsKeyEvent(uint32_t type) {
  return type == SDL_KEYDOWN || type == SDL_KEYUP || type == SDL_TEXTINPUT;
}

}  // namespace

ImGuiLayer::ImGuiLayer(Engine& engine, GlRenderer& renderer)
    : engine_(engine), renderer_(renderer) {
  DebugPanel::Of(engine_).trace.Listen(engine_.GetTrace());
  engine_.Physics().KeepRays(DebugPanel::kKeptRays);
}

ImGuiLayer::~ImGuiLayer() {
  engine_.GetTrace().SetSink(nullptr);
  engine_.Physics().KeepRays(0);
  if (context_ == nullptr) return;
  ImGui::SetCurrentContext(context_);
  panel_.reset();
  if (started_) {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
  }
  ImGui::DestroyContext(context_);
}

void ImGuiLayer::Start(SDL_Window* window, void* glContext) {
  window_ = window;
  IMGUI_CHECKVERSION();
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  // Nothing of a session is written next to the game's files.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  std::error_code ec;
  if (std::filesystem::exists(kFontFile, ec))
    io.Fonts->AddFontFromFileTTF(kFontFile, kAtlasFontSize);
  if (io.Fonts->Fonts.empty()) io.Fonts->AddFontDefault();
  ImGui::StyleColorsDark();
  ImGui::GetStyle().ScaleAllSizes(PixelsPerPoint());
  started_ =
      ImGui_ImplSDL2_InitForOpenGL(window, glContext) && ImGui_ImplOpenGL3_Init("#version 330");
  panel_ = std::make_unique<DebugPanelView>(engine_);
}

Rect ImGuiLayer::ImageInPoints() const {
  int ww = 0;
  int wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  int dw = 0;
  int dh = 0;
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  const Rect image = renderer_.ImageRect(dw, dh);
  // Events and the mouse come in window points, the image is placed in drawable pixels.
  const float pointsPerPixel = dw > 0 ? static_cast<float>(ww) / static_cast<float>(dw) : 1.0f;
  return {image.x * pointsPerPixel, image.y * pointsPerPixel, image.width * pointsPerPixel,
          image.height * pointsPerPixel};
}

float ImGuiLayer::PixelsPerPoint() const {
  const Rect image = ImageInPoints();
  return image.width > 0.0f ? static_cast<float>(renderer_.Width()) / image.width : 1.0f;
}

bool ImGuiLayer::OverPanel(float x, float y) const {
  if (!DebugPanel::Of(engine_).open) return false;
  if (popupShown_) return true;  // ImGui closes an open popup with the next click anywhere
  const Rect image = ImageInPoints();
  const float scale = PixelsPerPoint();
  const Vector2 at{(x - image.x) * scale, (y - image.y) * scale};
  for (const Rect& r : shown_) {
    const Rect grab{r.x - kEdgeGrabPixels, r.y - kEdgeGrabPixels, r.width + 2 * kEdgeGrabPixels,
                    r.height + 2 * kEdgeGrabPixels};
    if (grab.Contains(at)) return true;
  }
  return false;
}

bool ImGuiLayer::TakesPointer(const SDL_Event& event) {
  // Decided from the event's own position, not from ImGui's view of the pointer, which is
  // as of its last frame.
  const auto press = [this](Owner& owner, float x, float y) {
    owner = OverPanel(x, y) ? Owner::kPanel : Owner::kGame;
    return owner == Owner::kPanel;
  };
  // What no press of this run went down for goes by its position.
  const auto follow = [this](Owner owner, float x, float y) {
    return owner == Owner::kNone ? OverPanel(x, y) : owner == Owner::kPanel;
  };
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // The game takes touches as fingers, never as the mouse SDL makes of them.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button >= buttons_.size())
        return false;
      Owner& owner = buttons_[event.button.button];
      const auto x = static_cast<float>(event.button.x);
      const auto y = static_cast<float>(event.button.y);
      if (event.type == SDL_MOUSEBUTTONDOWN) return press(owner, x, y);
      return follow(std::exchange(owner, Owner::kNone), x, y);
    }
    case SDL_MOUSEMOTION: {
      if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
      const auto held = [this](Owner o) {
        return std::find(buttons_.begin(), buttons_.end(), o) != buttons_.end();
      };
      if (held(Owner::kPanel)) return true;
      if (held(Owner::kGame)) return false;
      return OverPanel(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
    }
    case SDL_MOUSEWHEEL:
      return DebugPanel::Of(engine_).open;  // the game reads no wheel
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int w = 0;
      int h = 0;
      SDL_GetWindowSize(window_, &w, &h);
      const float x = event.tfinger.x * static_cast<float>(w);
      const float y = event.tfinger.y * static_cast<float>(h);
      if (event.type == SDL_FINGERDOWN) return press(fingers_[event.tfinger.fingerId], x, y);
      const auto it = fingers_.find(event.tfinger.fingerId);
      const Owner owner = it == fingers_.end() ? Owner::kNone : it->second;
      if (event.type == SDL_FINGERUP && it != fingers_.end()) fingers_.erase(it);
      return follow(owner, x, y);
    }
    default:
      return false;
  }
}

bool ImGuiLayer::OnEvent(const SDL_Event& event) {
  if (!started_) return false;
  ImGui::SetCurrentContext(context_);
  DebugPanel& panel = DebugPanel::Of(engine_);
  if ((event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) && event.key.keysym.sym == SDLK_F1) {
    if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
      panel.open = !panel.open;
      // Closed, the panel could no longer show the pause: the game would look hung.
      if (!panel.open) panel.frames.SetPaused(false);
    }
    return true;
  }
  ImGui_ImplSDL2_ProcessEvent(&event);
  if (TakesPointer(event)) return true;
  if (panel.open && IsKeyEvent(event.type)) return ImGui::GetIO().WantCaptureKeyboard;
  return false;
}

void ImGuiLayer::Draw() {
  if (!started_) return;
  ImGui::SetCurrentContext(context_);
  // The image still holds the GUI drawn over it last time when no frame ran since (a
  // pause): the frame is drawn again underneath.
  const uint64_t frame = engine_.Time().FrameCount();
  if (frame == drawnFrame_) renderer_.Render(RenderPipeline::Of(engine_).LastFrame());
  drawnFrame_ = frame;

  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGuiIO& io = ImGui::GetIO();
  const float width = static_cast<float>(renderer_.Width());
  const float height = static_cast<float>(renderer_.Height());
  io.DisplaySize = ImVec2(width, height);
  io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
  const float scale = PixelsPerPoint();
  io.FontGlobalScale = kDebugPanelFontPoints * scale / kAtlasFontSize;
  if (io.MousePos.x > -1e30f) {  // -FLT_MAX: no mouse over the window
    const Rect image = ImageInPoints();
    io.MousePos = ImVec2((io.MousePos.x - image.x) * scale, (io.MousePos.y - image.y) * scale);
  }
  ImGui::NewFrame();
  DebugPanel& panel = DebugPanel::Of(engine_);
  if (panel.open) panel_->DrawWorld(*ImGui::GetBackgroundDrawList());
  DrawGuiPass();
  shown_.clear();
  popupShown_ = false;
  if (panel.open) {
    panel_->Draw(io.DeltaTime);
    shown_ = panel_->Windows();
    popupShown_ =
        ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel);
  }
  panel_->DrawHapticFlash(panel.open);
  ImGui::Render();
  renderer_.BindImage();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void ImGuiLayer::DrawGuiPass() {
  const Gui& gui = GuiSystem::Of(engine_).RunPass();
  ImDrawList& list = *ImGui::GetBackgroundDrawList();
  ImFont* font = ImGui::GetFont();
  const ImGuiStyle& style = ImGui::GetStyle();
  for (const GuiItem& item : gui.Items()) {
    const ImVec2 min(item.rect.x, item.rect.y);
    const ImVec2 max(item.rect.x + item.rect.width, item.rect.y + item.rect.height);
    const ImVec4 clip(min.x, min.y, max.x, max.y);
    const float size = static_cast<float>(item.style.fontSize > 0 ? item.style.fontSize
                                                                  : GuiStyle::kDefaultFontSize);
    const char* begin = item.text.data();
    const char* end = begin + item.text.size();
    if (item.type == GuiItem::Type::Box) {
      const float rounding = style.FrameRounding;
      list.AddRectFilled(min, max, ImGui::GetColorU32(ImGuiCol_WindowBg), rounding);
      list.AddRect(min, max, ImGui::GetColorU32(ImGuiCol_Border), rounding);
      const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, begin, end);
      const ImVec2 at(min.x + (item.rect.width - extent.x) * 0.5f,
                      min.y + (item.rect.height - extent.y) * 0.5f);
      list.AddText(font, size, at, ImGui::GetColorU32(ImGuiCol_Text), begin, end, 0.0f, &clip);
    } else {
      list.AddText(font, size, min, ToImColor(item.style.textColor), begin, end, 0.0f, &clip);
    }
  }
}

}  // namespace tarn
