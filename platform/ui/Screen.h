#pragma once
// Screen: size of the game's screen in pixels (origin at the bottom-left corner).
// Headless runs set it from the command line; a window updates it when resized.

namespace tarn {

struct Screen {
  int width = 1080;
  int height = 1920;

  /// `fraction` of the shorter side, in pixels: sizes authored this way fit every screen.
  float OfShorterSide(float fraction) const {
    return fraction * static_cast<float>(width < height ? width : height);
  }
};

}  // namespace tarn
