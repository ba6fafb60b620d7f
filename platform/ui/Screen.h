#pragma once
// Screen: size of the game's screen in pixels (origin at the bottom-left corner).
// Headless runs set it from the command line; a window updates it when resized.

namespace tarn {

struct Screen {
  int width = 1080;
  int height = 1920;
};

}  // namespace tarn
