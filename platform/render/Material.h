#pragma once
// Material: how a mesh's surface looks, a data asset ("data/Red.json"):
//   {"type": "Material", "color": [1, 0, 0], "texture": "textures/Crate.png",
//    "lit": true, "transparent": false}
// The surface colour is `color` times the texture's pixel (white without a texture). Lit
// surfaces take the scene's directional light and ambient; unlit ones show that colour as
// it is. Transparent surfaces blend by their alpha and are drawn after the opaque ones,
// farthest first.

#include "platform/core/DataAsset.h"
#include "platform/core/Handle.h"
#include "platform/math/Color.h"
#include "platform/render/Texture.h"

namespace tarn {

class Material final : public DataAsset {
  TARN_KIND(Material, DataAsset)

 public:
  Color color = Color::White();
  Handle<Texture> texture;  ///< may be unset
  bool lit = true;
  bool transparent = false;
};

}  // namespace tarn
