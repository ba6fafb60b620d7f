#include "platform/render/Light.h"

#include "platform/core/KindBuilder.h"
#include "platform/render/RenderRegistry.h"

namespace tarn {

TARN_DEFINE_KIND(Light) {
  kind.Menu("Rendering/Light")
      // "type" is the component's kind name in authored data, so the field needs its own.
      .Field("lightType", &Light::type)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("ambient", &Light::ambient);
}

void Light::OnEnable() {
  RenderRegistry::Of(GetEngine()).Add(*this);
}

void Light::OnDisable() {
  RenderRegistry::Of(GetEngine()).Remove(*this);
}

}  // namespace tarn
