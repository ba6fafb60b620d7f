#pragma once
// Window: the desktop window the game is shown in, with an OpenGL 3.3 core context. It
// shows the engine's frames (drawn by its RenderPipeline at the draw stage) scaled to fit
// while the game keeps the screen size it was given, and turns the window's mouse, touch
// and key events into the engine's input events. No window or graphics type appears here.
//
// Mouse and touch positions are mapped from the window to the game's screen pixels (origin
// bottom-left); points outside the shown image map outside the screen, held to the
// range an input file accepts (InputScript::kMaxPixels either way). Closing the window
// or pressing Esc asks the run to end.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tarn {

class Engine;
class WindowLayer;

class Window {
 public:
  /// The longest frame time handed to the game, in seconds: a stall (a dragged window, a
  /// breakpoint) becomes one step of this length instead of a leap.
  static constexpr double kMaxFrameSeconds = 0.1;

  /// Opens a window for a game screen of width x height pixels, shrunk to fit the desktop
  /// if needed. Null, with the reason in `error`, when there is no display or no OpenGL
  /// 3.3 core context.
  static std::unique_ptr<Window> Open(int width, int height, const std::string& title,
                                      std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Shows `engine`'s frames and feeds its input from now on; sets its WindowState. The
  /// engine must outlive the window or be detached first. Without `feedInput` (a script
  /// drives the run) the window's pointer, touches and keys do not reach the game, nor
  /// does its touch screen; Esc, closing and the layers still work.
  void Attach(Engine& engine, bool feedInput = true);
  void Detach();

  /// Takes the window's pending events: input goes to the attached engine's input service
  /// (for its next frame). False once the window was closed or Esc was pressed.
  bool PumpEvents();
  /// Shows the last frame drawn and waits for the display's refresh where it syncs.
  void Present();
  /// Seconds since the previous call (the first call: 1/60), at most kMaxFrameSeconds.
  double FrameSeconds();
  /// Writes the last frame drawn, at the game's screen size, as a PNG file.
  bool Screenshot(const std::string& path, std::string& error) const;
  /// The last frame drawn: width x height RGBA bytes, top row first.
  std::vector<uint8_t> ReadImage() const;

  /// Adds a layer that sees the window's raw events first and draws over the game each
  /// frame (the debug panel); null-safe to remove. Layers are not owned.
  void AddLayer(WindowLayer* layer);
  void RemoveLayer(WindowLayer* layer);

  struct Impl;

 private:
  explicit Window(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace tarn
