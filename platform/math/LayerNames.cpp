/*
 * Keeps one name per layer in an array indexed by layer number, with an empty string marking a
 * free layer. Lookups by name scan that array, and both Add and GetMask rely on them.
 */
#include "platform/math/LayerNames.h"

#include <cstddef>
#include <utility>

namespace tarn {

LayerNames::LayerNames() {
  names_[0] = "Default";
  names_[1] = "TransparentFX";
  names_[2] = "Ignore Raycast";
  names_[4] = "Water";
  names_[5] = "UI";
}

int LayerNames::NameToLayer(std::string_view name) const {
  // Unnamed layers hold "", which must not match an empty query.
  if (name.empty()) return -1;
  for (int layer = 0; layer < LayerMask::kLayerCount; ++layer) {
    if (names_[static_cast<std::size_t>(layer)] == name) return layer;
  }
  return -1;
}

std::string_view LayerNames::LayerToName(int layer) const {
  if (!LayerMask::IsValidLayer(layer)) return {};
  // The view points into this object's own string, so it must not outlive the object.
  return names_[static_cast<std::size_t>(layer)];
}

bool LayerNames::Add(int layer, std::string name) {
  if (!LayerMask::IsValidLayer(layer) || name.empty()) return false;
  std::string& slot = names_[static_cast<std::size_t>(layer)];
  // Names are never replaced: Add(5, "Sky") fails because 5 is taken, and Add(3, "UI") because
  // layer 5 has that name.
  if (!slot.empty() || NameToLayer(name) != -1) return false;
  slot = std::move(name);
  return true;
}

LayerMask LayerNames::GetMask(std::initializer_list<std::string_view> names) const {
  LayerMask mask = LayerMask::Nothing();
  for (const std::string_view name : names) {
    const int layer = NameToLayer(name);
    if (layer >= 0) mask = mask | LayerMask::FromLayers({layer});
  }
  return mask;
}

}  // namespace tarn
