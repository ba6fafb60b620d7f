#pragma once
// UiRenderPass: draws the engine's screen-space UI. Hooked into the RenderPipeline where a
// window attaches it, it adds the frame's UiDrawList as overlay triangles (UiOverlay) over
// the world. Textures come from the content (content/textures/); texts use DejaVu Sans,
// baked into one atlas per whole pixel size on first use and kept while the engine lives.
// Without the font file the problem is logged once and texts are not drawn; a texture
// that cannot be loaded is logged once and its rectangle drawn in plain colour.
// Headless nothing of this runs.

#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/core/Connection.h"
#include "platform/core/Handle.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/UiDrawList.h"

namespace tarn {

class Engine;
class Font;
class Texture;
struct RenderFrame;

class UiRenderPass {
 public:
  static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  UiRenderPass();
  ~UiRenderPass();

  static UiRenderPass& Of(Engine& engine);

  /// Adds the pass to the engine's RenderPipeline; later calls do nothing.
  void Hook();
  /// Adds the overlay of `list` to `frame` (what the hooked pass does with the UI's list).
  void Draw(const UiDrawList& list, RenderFrame& frame);

  /// The font file texts use; takes effect before the first text is drawn.
  void SetFontPath(std::string path) { fontPath_ = std::move(path); }
  /// The atlas texts of `pixelSize` pixels are drawn with, baked on first use; null
  /// without a font.
  const FontAtlas* AtlasFor(float pixelSize);

 private:
  struct Baked {
    FontAtlas atlas;
    Handle<Texture> texture;
  };
  const Texture* TextureFor(const std::string& name);

  Engine* engine_ = nullptr;
  Connection pass_;
  std::string fontPath_ = kDefaultFont;
  enum class FontState { Unread, Read, Missing } fontState_ = FontState::Unread;
  std::unique_ptr<Font> font_;
  std::map<int, Baked> atlases_;
  std::set<std::string> reported_;  // textures whose problem was logged
};

}  // namespace tarn
