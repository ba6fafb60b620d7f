/*
 * Feeds the UI's draw list into each rendered frame. The hooked callback has UiSystem build the
 * list, and Draw passes it on with two lookups that AppendUiOverlay can call for textures and
 * atlases. Of stores the engine pointer that Hook dereferences, so a pass must come from Of before
 * it is hooked.
 */
#include "platform/ui/UiRenderPass.h"

#include <algorithm>
#include <cmath>

#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/Texture.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiOverlay.h"
#include "platform/ui/UiSystem.h"

namespace tarn {

// Defined here, where Font is a complete type: the header only forward-declares it, and unique_ptr
// needs the full type to delete it.
UiRenderPass::UiRenderPass() = default;
UiRenderPass::~UiRenderPass() = default;

UiRenderPass& UiRenderPass::Of(Engine& engine) {
  UiRenderPass& pass = engine.Global<UiRenderPass>();
  pass.engine_ = &engine;
  return pass;
}

void UiRenderPass::Hook() {
  // A second connected pass would draw the UI twice per frame.
  if (pass_.Connected()) return;
  Engine& engine = *engine_;
  // The pass lives with the engine's globals, which outlive the pipeline's drawing.
  pass_ = RenderPipeline::Of(engine).AddPass(
      [this, &engine](RenderFrame& frame) { Draw(UiSystem::Of(engine).BuildDrawList(), frame); });
}

void UiRenderPass::Draw(const UiDrawList& list, RenderFrame& frame) {
  UiOverlaySources sources;
  sources.texture = [this](const std::string& name) { return TextureFor(name); };
  sources.font = [this](float size) { return AtlasFor(size); };
  AppendUiOverlay(list, sources, frame);
}

const FontAtlas* UiRenderPass::AtlasFor(float pixelSize) {
  if (fontState_ == FontState::Unread) {
    std::string error;
    font_ = Font::Load(fontPath_, error);
    fontState_ = font_ ? FontState::Read : FontState::Missing;
    if (!font_ && engine_ != nullptr)
      engine_->GetLog().Error("UI texts are not drawn: " + error +
                              " (scripts/setup installs fonts-dejavu-core)");
  }
  if (!font_ || !std::isfinite(pixelSize)) return nullptr;
  // The inner clamp keeps lround's input in range. A size of 0.3 becomes 1, and sizes above
  // kMaxBakedSize share the largest atlas.
  const int size = std::clamp(static_cast<int>(std::lround(std::clamp(pixelSize, 1.0f, 1e4f))), 1,
                              Font::kMaxBakedSize);
  auto it = atlases_.find(size);
  // With an engine, an atlas is reused only while its texture handle still resolves; otherwise it
  // is baked again into the same entry.
  if (it != atlases_.end() && (engine_ == nullptr || it->second.texture.Get() != nullptr))
    return &it->second.atlas;
  Font::Baked baked = font_->Bake(size);
  // Map entries keep their address, so atlas pointers already returned survive the baking of other
  // sizes.
  Baked& entry = atlases_[size];
  entry.atlas = std::move(baked.atlas);
  entry.texture.Reset();
  entry.atlas.texture = nullptr;
  if (engine_ != nullptr && baked.width > 0) {
    Texture& texture = engine_->CreateAsset<Texture>("font " + std::to_string(size));
    texture.SetSource("font atlas of " + fontPath_ + " at " + std::to_string(size) + " px");
    texture.SetPixels(baked.width, baked.height, std::move(baked.rgba));
    entry.texture = &texture;
    entry.atlas.texture = &texture;
  }
  return &entry.atlas;
}

const Texture* UiRenderPass::TextureFor(const std::string& name) {
  if (engine_ == nullptr) return nullptr;
  const std::string ref = Image::TextureReference(name);
  Content* content = engine_->GetContent();
  ProblemList problems;
  DataAsset* asset = content != nullptr ? content->SourcedAsset(ref, *engine_, problems) : nullptr;
  auto* texture = dynamic_cast<Texture*>(asset);
  // The lookup is repeated on each call, but insert succeeds only once per reference, so a failure
  // is not logged every frame.
  if (texture == nullptr && reported_.insert(ref).second) {
    for (const Problem& p : problems) engine_->GetLog().Error(p.ToString());
    engine_->GetLog().Error("UI image texture '" + name + "' is not drawn" +
                            (content == nullptr ? ": no content folder" : ""));
  }
  return texture;
}

}  // namespace tarn
