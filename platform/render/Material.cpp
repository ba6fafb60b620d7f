/*
 * Exposes the material's colour, texture, and its lit and transparent switches to authored data by
 * name.
 */
#include "platform/render/Material.h"

#include "platform/core/KindBuilder.h"

namespace tarn {

TARN_DEFINE_KIND(Material) {
  kind.Field("color", &Material::color)
      .Field("texture", &Material::texture)
      .Field("lit", &Material::lit)
      .Field("transparent", &Material::transparent);
}

}  // namespace tarn
