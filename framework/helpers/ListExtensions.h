#pragma once

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/services/Random.h"

namespace tarn {

/// Helpers on lists.
class ListExtensions {
 public:
  ListExtensions() = delete;

  /// A uniformly drawn element of `list`, taking one draw of Range(0, size) from
  /// `random` (pass the engine's shared generator so seeded runs replay). Throws
  /// std::out_of_range on an empty list.
  template <class T>
  static const T& GetRandomItem(const std::vector<T>& list, Random& random) {
    if (list.empty()) throw std::out_of_range("GetRandomItem: the list is empty");
    if (list.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
      throw std::out_of_range("GetRandomItem: the list has more than INT_MAX elements");
    const int index = random.Range(0, static_cast<int>(list.size()));
    return list[static_cast<size_t>(index)];
  }
};

}  // namespace tarn
