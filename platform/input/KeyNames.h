#pragma once
// KeyNames: the keys the game can ask for, by name ("a", "space", "left shift"). Names
// are lower case; a key's index is its position in the table and never changes.

#include <optional>
#include <string_view>

namespace tarn {

struct KeyNames {
  /// The index of `name`, or empty for a name that is not a key.
  static std::optional<int> Index(std::string_view name);
  /// The name of key `index` (0 <= index < Count()).
  static std::string_view Name(int index);
  static int Count();
};

}  // namespace tarn
