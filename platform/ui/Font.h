#pragma once
// Font: a TrueType font file read into memory, baked on request into a FontAtlas of one
// pixel size with its picture (printable ASCII and Latin-1, the code points 32-126 and
// 160-255, those the font has).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/FontAtlas.h"

namespace tarn {

class Font {
 public:
  /// The largest em size baked, pixels: larger text scales this atlas up.
  static constexpr int kMaxBakedSize = 160;

  /// Reads `path`; null, with why in `error`, when it cannot be read or is no font.
  static std::unique_ptr<Font> Load(const std::string& path, std::string& error);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  struct Baked {
    FontAtlas atlas;  ///< its texture left null
    int width = 0;
    int height = 0;
    /// width x height x 4 bytes, bottom row first: white, the glyphs' coverage in alpha.
    std::vector<uint8_t> rgba;
  };
  /// The glyphs at an em size of `pixelSize` (brought within 1 to kMaxBakedSize).
  Baked Bake(int pixelSize) const;

 private:
  struct Impl;
  explicit Font(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace tarn
