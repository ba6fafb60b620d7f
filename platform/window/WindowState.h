#pragma once
// WindowState: whether the run shows a window, for the services that behave differently
// with one (audio opens its device only in a window; headless voices advance in game time
// alone). Set by the window when it attaches to an engine, before the first scene loads,
// and cleared when it closes.

namespace tarn {

class Engine;

struct WindowState {
  bool open = false;
  /// The window's size in its own pixels (the game's screen may be shown scaled).
  int width = 0;
  int height = 0;

  static WindowState& Of(Engine& engine);
};

}  // namespace tarn
