#pragma once

#include <cstdint>
#include <initializer_list>

namespace tarn {

// Set of layers (0..31) as a bit field: bit n set means layer n is included. The default
// includes every layer.
struct LayerMask {
  static constexpr int kLayerCount = 32;

  uint32_t value = 0xFFFFFFFFu;

  static constexpr LayerMask Everything() { return {0xFFFFFFFFu}; }
  static constexpr LayerMask Nothing() { return {0u}; }

  // Mask with exactly the given layers; layers outside 0..31 are ignored.
  static constexpr LayerMask FromLayers(std::initializer_list<int> layers) {
    LayerMask mask{0u};
    for (const int layer : layers) {
      if (IsValidLayer(layer)) mask.value |= Bit(layer);
    }
    return mask;
  }

  static constexpr bool IsValidLayer(int layer) { return layer >= 0 && layer < kLayerCount; }

  // False for layers outside 0..31.
  constexpr bool Contains(int layer) const {
    return IsValidLayer(layer) && (value & Bit(layer)) != 0u;
  }

 private:
  static constexpr uint32_t Bit(int layer) { return 1u << static_cast<uint32_t>(layer); }
};

constexpr bool operator==(LayerMask a, LayerMask b) {
  return a.value == b.value;
}
constexpr bool operator!=(LayerMask a, LayerMask b) {
  return a.value != b.value;
}
constexpr LayerMask operator|(LayerMask a, LayerMask b) {
  return {a.value | b.value};
}
constexpr LayerMask operator&(LayerMask a, LayerMask b) {
  return {a.value & b.value};
}
constexpr LayerMask operator~(LayerMask m) {
  return {~m.value};
}

}  // namespace tarn
