#pragma once
// WindowLayer: something the window runs besides the game, with the window's own types:
// it sees every raw event before the game does and draws into the game's image after the
// game's frame is drawn and before it is shown (the immediate-mode GUI and the debug panel
// live here). Internal to window code.

union SDL_Event;
struct SDL_Window;

namespace tarn {

class WindowLayer {
 public:
  virtual ~WindowLayer() = default;
  /// Called once when added, with the window and its current OpenGL context.
  virtual void Start(SDL_Window* window, void* glContext) = 0;
  /// True when the layer took the event (the game then does not see it).
  virtual bool OnEvent(const SDL_Event& event) = 0;
  /// Draws over the frame, into the game's image (bound, with its viewport) before it is
  /// shown.
  virtual void Draw() = 0;
};

}  // namespace tarn
