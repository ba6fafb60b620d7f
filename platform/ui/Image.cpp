/*
 * Keeps the fill amount in range and resolves the texture name for authored-data checks. The
 * registered field bypasses SetFillAmount, so Awake corrects its value without a trace record;
 * Fill clamps again when it builds the value for drawing.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/core/DecodeContext.h"
#include "platform/core/FloatText.h"
#include "platform/core/KindBuilder.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiTrace.h"

namespace tarn {

namespace {
// NaN is tested first because std::clamp would return it unchanged.
float Clamp01OrZero(float v) {
  return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

TARN_DEFINE_KIND(Image) {
  kind.Menu("UI/Image")
      .Field("texture", &Image::texture)
      .Field("imageType", &Image::imageType)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("fillAmount", &Image::fillAmount_)
      .Op<&Image::SetFillAmount>("SetFillAmount");
}

void Image::Awake() {
  fillAmount_ = Clamp01OrZero(fillAmount_);
}

void Image::SetFillAmount(float amount) {
  const float kept = Clamp01OrZero(amount);
  // Compared after clamping: setting 1.5 on a full image changes nothing and records nothing.
  if (kept == fillAmount_) return;
  fillAmount_ = kept;
  TraceUiChange(*this, "fill", FloatJson(kept));
}

ImageFill Image::Fill() const {
  const int origins = fillMethod == FillMethod::Radial360 ? 4 : 2;
  // C++ remainders keep the sign, hence the second modulo: radial origin -1 gives -1, then 3
  // (left).
  return {imageType, fillMethod, ((fillOrigin % origins) + origins) % origins,
          Clamp01OrZero(fillAmount_), fillClockwise};
}

std::string Image::TextureReference(std::string_view name) {
  return name.starts_with("textures/") ? std::string(name) : "textures/" + std::string(name);
}

void Image::CheckFields(DecodeContext& ctx) {
  if (texture.empty()) return;
  // Resolved as a material's texture reference is, so --check finds what a draw would miss.
  PathSegment at(ctx, "texture");
  // The empty callback discards the object, since the image keeps only the name.
  ctx.Reference(TextureReference(texture), Texture::StaticKind(), [](Object*) {});
}

}  // namespace tarn
