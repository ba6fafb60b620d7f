#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/math/LayerMask.h"

namespace tarn {

// Names for the 32 layers, owned by whoever configures a project (one instance per project,
// not a global). Starts with the built-in layers 0 "Default", 1 "TransparentFX",
// 2 "Ignore Raycast", 4 "Water" and 5 "UI"; the rest are unnamed until Add()ed.
// Invariant: names are non-empty and unique.
class LayerNames {
 public:
  LayerNames();

  // Layer number for name, or -1 when no layer has that name.
  int NameToLayer(std::string_view name) const;
  // Name of layer, or "" when the layer is unnamed or outside 0..31.
  std::string_view LayerToName(int layer) const;
  // Names a free layer. Fails (returns false) for a layer outside 0..31, an already named layer,
  // an empty name or a name another layer already uses.
  bool Add(int layer, std::string name);
  // Mask of the named layers; unknown names are ignored.
  LayerMask GetMask(std::initializer_list<std::string_view> names) const;

 private:
  std::array<std::string, LayerMask::kLayerCount> names_;
};

}  // namespace tarn
