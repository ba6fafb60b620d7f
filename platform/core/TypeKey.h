#pragma once
// TypeKey: a unique address per C++ type, used to match an event's argument with
// an operation's parameter without RTTI.

#include <type_traits>

namespace tarn {

using TypeKey = const void*;

namespace detail {
template <class T>
struct TypeKeyTag {
  static constexpr char id = 0;
};
}  // namespace detail

template <class T>
constexpr TypeKey TypeKeyOf() {
  return &detail::TypeKeyTag<std::remove_cvref_t<T>>::id;
}

}  // namespace tarn
