/*
 * Turns PNG files into Texture assets. LoadTexture is registered as an asset source together with
 * NamesTexture, which picks the references it handles; it reads the bytes, checks them, decodes
 * them to RGBA and hands them to SetPixels. Every failed check returns null before an asset is
 * created.
 */
#include "platform/render/Texture.h"

#include <stb_image.h>

#include <cstring>
#include <filesystem>
#include <limits>
#include <stdexcept>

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

DataAsset* LoadTexture(const Content& content, Engine& engine, const std::string& ref,
                       ProblemList& problems) {
  const std::string file = content.DisplayName(ref);
  if (!ref.ends_with(".png")) {
    problems.push_back({file, "", "a texture is a PNG file ending in .png"});
    return nullptr;
  }
  std::string bytes;
  if (!content.ReadText(ref, bytes, problems)) return nullptr;
  // stb_image takes the length as an int, so a larger size would not survive the cast below.
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
    problems.push_back({file, "", "the file is too large"});
    return nullptr;
  }
  int width = 0;
  int height = 0;
  int channels = 0;
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int size = static_cast<int>(bytes.size());
  // Reads just the header, so an oversized image is refused before decoding allocates for it; 8192
  // x 8192 pixels already take 256 MiB as RGBA.
  if (!stbi_info_from_memory(data, size, &width, &height, &channels)) {
    problems.push_back({file, "", std::string("not a readable image: ") + stbi_failure_reason()});
    return nullptr;
  }
  if (width > Texture::kMaxSide || height > Texture::kMaxSide) {
    problems.push_back({file, "",
                        std::to_string(width) + " x " + std::to_string(height) +
                            " pixels: the largest side allowed is " +
                            std::to_string(Texture::kMaxSide)});
    return nullptr;
  }
  // Bottom row first, as the renderer samples it.
  stbi_set_flip_vertically_on_load_thread(1);
  // The final 4 forces four channels, while channels still receives the file's own count; the
  // sizes below must therefore use 4.
  stbi_uc* pixels = stbi_load_from_memory(data, size, &width, &height, &channels, 4);
  if (pixels == nullptr) {
    problems.push_back({file, "", std::string("not a readable image: ") + stbi_failure_reason()});
    return nullptr;
  }
  std::vector<uint8_t> copy(pixels,
                            pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  stbi_image_free(pixels);
  Texture& texture = engine.CreateAsset<Texture>(std::filesystem::path(ref).stem().string());
  texture.SetSource(ref);
  texture.SetPixels(width, height, std::move(copy));
  return &texture;
}

const bool kRegistered = RegisterAssetSource({&NamesTexture, &LoadTexture, "textures", ".png"});

}  // namespace

void Texture::SetPixels(int width, int height, std::vector<uint8_t> pixels) {
  (void)kRegistered;
  // The sign test comes first because a negative side cast to size_t becomes huge. A 2 x 2 image
  // needs 16 bytes; 0 x 0 with no bytes passes.
  if (width < 0 || height < 0 ||
      pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
    throw std::invalid_argument("Texture " + DebugName() + ": " + std::to_string(pixels.size()) +
                                " bytes are not " + std::to_string(width) + " x " +
                                std::to_string(height) + " RGBA pixels");
  width_ = width;
  height_ = height;
  pixels_ = std::move(pixels);
  // The renderer compares this number with the one it uploaded to know that its copy is stale.
  ++revision_;
}

}  // namespace tarn
