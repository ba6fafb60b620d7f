#pragma once
// Texture: an image of content/textures/ (PNG), kept as 8-bit RGBA pixels in memory; the
// renderer uploads it when first drawn. Rows run from the bottom of the image up, so uv
// (0, 0) is its bottom-left corner. A texture read by a check, or by a run that draws
// nothing (Content::Decoding), keeps its size but no pixels.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/DataAsset.h"

namespace tarn {

class Texture final : public DataAsset {
  TARN_KIND(Texture, DataAsset)

 public:
  /// The largest width or height read from a file, in pixels.
  static constexpr int kMaxSide = 8192;

  int Width() const { return width_; }
  int Height() const { return height_; }
  /// Width x height x 4 bytes, bottom row first; empty for a texture with a size only.
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  /// Replaces the image; `pixels` must hold width x height x 4 bytes (else
  /// std::invalid_argument).
  void SetPixels(int width, int height, std::vector<uint8_t> pixels);
  /// A size without pixels (a texture that is not drawn); negative: std::invalid_argument.
  void SetSize(int width, int height);
  /// Raised by every change of the pixels.
  uint32_t Revision() const { return revision_; }

  std::string DebugName() const override { return source_.empty() ? Name() : source_; }
  void SetSource(std::string source) { source_ = std::move(source); }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
  uint32_t revision_ = 0;
  std::string source_;
};

}  // namespace tarn
