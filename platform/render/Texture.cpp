/*
 * Loads PNG files named under textures/ as Texture assets and holds the setters that change a
 * texture's image. A load runs from cheap checks to costly ones: name, file read, byte count,
 * header, then the decoder. The content's decoding mode decides how far it goes: size from the
 * header alone, a full decode whose pixels are thrown away, or a decode that keeps them. Both
 * setters check their arguments before touching a member, then raise the revision that tells a
 * renderer its upload is stale.
 */
#include "platform/render/Texture.h"

#include <stb_image.h>

#include <cstring>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <string_view>

#include "platform/content/AssetSource.h"
#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/KindBuilder.h"

namespace tarn {

TARN_DEFINE_KIND(Texture) {
  (void)kind;
}

namespace {

bool NamesTexture(std::string_view ref) {
  return ref.starts_with("textures/");
}

// Big-endian 32 bits at `p`.
uint32_t Read32(const char* p) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  // Each byte is widened before its shift, as a plain int would overflow for a top byte of 0x80 or
  // more. Bytes 00 00 01 00 give 256.
  return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | uint32_t{b[3]};
}

// Why the PNG header of `bytes` is refused, or empty; its size goes to `width` and `height`.
// Read here rather than by the decoder, whose refusal of a header names no size or limit.
std::string HeaderProblem(std::string_view bytes, uint32_t& width, uint32_t& height) {
  static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
  if (!bytes.starts_with(kSignature)) return "not a readable image: the file is not a PNG";
  // The signature, then the IHDR chunk: length 13, its type, width and height.
  if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR")
    return "not a readable image: the PNG header is cut off or corrupt";
  // 8 signature bytes, 4 of length and 4 of type put the width at 16 to 19 and the height at 20 to
  // 23, hence the minimum of 24 above.
  width = Read32(bytes.data() + 16);
  height = Read32(bytes.data() + 20);
  const std::string size = std::to_string(width) + " x " + std::to_string(height) + " pixels";
  if (width == 0 || height == 0) return size + ": an image needs at least one pixel";
  if (width > uint32_t{Texture::kMaxSide} || height > uint32_t{Texture::kMaxSide})
    return size + ": the largest side allowed is " + std::to_string(Texture::kMaxSide);
  return "";
}

// The decoder's reason for refusing a file, in words an author can act on.
std::string DecodeProblem(std::string_view reason) {
  // Matches the decoder's exact text; a reason worded otherwise gets the general message.
  if (reason == "no PLTE") return "not a readable image: a palette image without its palette";
  return "not a readable image: the image data is cut off or corrupt";
}

// Returns null after adding a problem when the file is refused. The asset is created only once
// nothing can refuse it, so a bad file leaves no half-made texture in the engine.
DataAsset* LoadTexture(const Content& content, Engine& engine, const std::string& ref,
                       ProblemList& problems) {
  const std::string file = content.DisplayName(ref);
  if (!ref.ends_with(".png")) {
    problems.push_back({file, "", "a texture is a PNG file ending in .png"});
    return nullptr;
  }
  std::string bytes;
  if (!content.ReadText(ref, bytes, problems)) return nullptr;
  // The decoder takes the length as an int, so a larger size would not survive the cast below.
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
    problems.push_back({file, "", "the file is too large"});
    return nullptr;
  }
  uint32_t headerWidth = 0;
  uint32_t headerHeight = 0;
  if (std::string why = HeaderProblem(bytes, headerWidth, headerHeight); !why.empty()) {
    problems.push_back({file, "", std::move(why)});
    return nullptr;
  }
  const Content::DecodedData keep = content.Decoding();
  auto make = [&]() -> Texture& {
    // "textures/ui/star.png" is named "star"; the full ref is kept as the source, which DebugName
    // prefers.
    Texture& texture = engine.CreateAsset<Texture>(std::filesystem::path(ref).stem().string());
    texture.SetSource(ref);
    return texture;
  };
  // A run that draws nothing needs only the size: the check before it decoded the file.
  if (keep == Content::DecodedData::NoPixels) {
    Texture& texture = make();
    texture.SetSize(static_cast<int>(headerWidth), static_cast<int>(headerHeight));
    return &texture;
  }
  int width = 0;
  int height = 0;
  int channels = 0;
  // Bottom row first, as the renderer samples it.
  stbi_set_flip_vertically_on_load_thread(1);
  // The final 4 asks for RGBA whatever the file holds; `channels` receives the file's own count
  // and is not used.
  stbi_uc* pixels =
      stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                            static_cast<int>(bytes.size()), &width, &height, &channels, 4);
  if (pixels == nullptr) {
    problems.push_back({file, "", DecodeProblem(stbi_failure_reason())});
    return nullptr;
  }
  Texture& texture = make();
  // The decode has shown that the image data reads; only its size is kept.
  if (keep == Content::DecodedData::Dropped) {
    stbi_image_free(pixels);
    texture.SetSize(width, height);
    return &texture;
  }
  std::vector<uint8_t> copy(pixels,
                            pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  stbi_image_free(pixels);
  texture.SetPixels(width, height, std::move(copy));
  return &texture;
}

const bool kRegistered = RegisterAssetSource({&NamesTexture, &LoadTexture, "textures", ".png"});

}  // namespace

void Texture::SetPixels(int width, int height, std::vector<uint8_t> pixels) {
  (void)kRegistered;
  // Negatives are tested first because the cast to size_t would make them huge. A 2 x 3 image
  // needs 24 bytes; 0 x 0 with no bytes passes.
  if (width < 0 || height < 0 ||
      pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
    throw std::invalid_argument("Texture " + DebugName() + ": " + std::to_string(pixels.size()) +
                                " bytes are not " + std::to_string(width) + " x " +
                                std::to_string(height) + " RGBA pixels");
  width_ = width;
  height_ = height;
  pixels_ = std::move(pixels);
  ++revision_;
}

void Texture::SetSize(int width, int height) {
  if (width < 0 || height < 0)
    throw std::invalid_argument("Texture " + DebugName() + ": a size of " + std::to_string(width) +
                                " x " + std::to_string(height));
  width_ = width;
  height_ = height;
  // Old pixels must not outlive their size, and clear alone would keep their memory allocated.
  pixels_.clear();
  pixels_.shrink_to_fit();
  ++revision_;
}

}  // namespace tarn
