#pragma once

#include <stdexcept>
#include <string>

#include "platform/core/EnumTraits.h"

namespace tarn {

/// Stepping through the members of a registered enumeration in their declared order.
class EnumExtensions {
 public:
  EnumExtensions() = delete;

  /// The member after `value`; the first one after the last.
  /// Throws std::invalid_argument when `value` is not a member.
  template <RegisteredEnum E>
  static E Next(E value) {
    const auto members = EnumTraits<E>::kMembers;
    const size_t i = IndexOf(value);
    return members[(i + 1) % members.size()].second;
  }

  /// The member before `value`; the last one before the first.
  /// Throws std::invalid_argument when `value` is not a member.
  template <RegisteredEnum E>
  static E Prev(E value) {
    const auto members = EnumTraits<E>::kMembers;
    const size_t i = IndexOf(value);
    return members[(i + members.size() - 1) % members.size()].second;
  }

 private:
  template <RegisteredEnum E>
  static size_t IndexOf(E value) {
    const auto members = EnumTraits<E>::kMembers;
    for (size_t i = 0; i < members.size(); ++i)
      if (members[i].second == value) return i;
    throw std::invalid_argument(std::to_string(static_cast<long long>(value)) +
                                " is not a member of " + std::string(EnumTraits<E>::kName));
  }
};

}  // namespace tarn
