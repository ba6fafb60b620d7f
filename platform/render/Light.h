#pragma once
// Light: the scene's directional light, shining along its object's forward axis, and the
// ambient light every lit surface gets besides. Of several enabled lights on active
// objects the first enabled one is used. Without any light, lit surfaces show their colour
// as unlit ones do.

#include <cstdint>

#include "platform/core/EnumTraits.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace tarn {

enum class LightType { Directional };
TARN_ENUM(LightType, {"Directional", LightType::Directional});

class Light final : public Component {
  TARN_KIND(Light, Component)

 public:
  /// Authored as "lightType".
  LightType type = LightType::Directional;
  Color color = Color::White();
  /// Multiplies the colour; not negative (a negative value counts as 0).
  float intensity = 1.0f;
  /// Added to every lit surface, multiplied by its colour.
  Color ambient = {0.3f, 0.3f, 0.3f, 1.0f};

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderRegistry;
  int32_t registrySlot_ = -1;
};

}  // namespace tarn
