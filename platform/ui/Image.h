#pragma once
// Image: a rectangle drawn in a plain colour or with a texture tinted by the colour,
// whole (Simple) or partly (Filled, see ImageFill). The fill amount is kept within 0 to
// 1, whatever is written; each change of it is a trace record
// {"kind": "ui", "object": PATH, "fill": AMOUNT}.

#include <string>
#include <string_view>

#include "platform/ui/Graphic.h"
#include "platform/ui/ImageFill.h"

namespace tarn {

class Image final : public Graphic {
  TARN_KIND(Image, Graphic)

 public:
  /// A texture file under content/textures/ ("Bar.png" or "textures/Bar.png"; the
  /// renderer loads it); empty: plain colour. Authored, it must load (CheckFields).
  std::string texture;
  /// Authored as "imageType" ("type" names the kind in authored data).
  ImageType imageType = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;

  float FillAmount() const { return fillAmount_; }
  /// Kept within 0 to 1 (NaN reads as 0).
  void SetFillAmount(float amount);
  /// The fill as the renderer needs it, the origin brought into its method's range.
  ImageFill Fill() const;
  /// The reference of the texture file `name` names ("textures/Bar.png" for "Bar.png").
  static std::string TextureReference(std::string_view name);

  void CheckFields(DecodeContext& ctx) override;

 protected:
  void Awake() override;

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace tarn
