#pragma once
// EnumTraits<E>: the member names and numbers of an enumeration that authored data
// and the trace name. Declare them next to the enumeration, in its own namespace:
//
//   enum class PlayerState { Idle = 0, Run = 1 };
//   TARN_ENUM(PlayerState, {"Idle", PlayerState::Idle}, {"Run", PlayerState::Run});
//
// The macro defines a traits struct and a function found by argument-dependent lookup,
// so it works in any namespace without reopening namespace tarn.

#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

namespace tarn {

template <class E>
using EnumTraits = decltype(TarnEnumInfo(static_cast<E*>(nullptr)));

template <class E>
concept RegisteredEnum = std::is_enum_v<E> && requires {
  EnumTraits<E>::kName;
  EnumTraits<E>::kMembers;
};
template <RegisteredEnum E>
std::optional<std::string_view> EnumName(E value) {
  for (const auto& [name, member] : EnumTraits<E>::kMembers)
    if (member == value) return name;
  return std::nullopt;
}

template <RegisteredEnum E>
std::optional<E> EnumFromName(std::string_view name) {
  for (const auto& [memberName, member] : EnumTraits<E>::kMembers)
    if (memberName == name) return member;
  return std::nullopt;
}

template <RegisteredEnum E>
bool IsEnumMember(E value) {
  return EnumName(value).has_value();
}

}  // namespace tarn

#define TARN_ENUM(E, ...)                                                                   \
  struct TarnEnumInfo_##E {                                                                 \
    static constexpr std::string_view kName = #E;                                           \
    static constexpr std::pair<std::string_view, E> kMemberList[] = {__VA_ARGS__};          \
    static constexpr std::span<const std::pair<std::string_view, E>> kMembers{kMemberList}; \
  };                                                                                        \
  [[maybe_unused]] constexpr TarnEnumInfo_##E TarnEnumInfo(E*) {                            \
    return {};                                                                              \
  }
