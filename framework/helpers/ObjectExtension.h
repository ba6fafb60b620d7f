#pragma once

#include <type_traits>

#include "framework/attributes/BaseAttribute.h"
#include "platform/scene/GameObject.h"

namespace tarn {

/// Attribute look-ups on scene objects.
class ObjectExtension {
 public:
  ObjectExtension() = delete;

  /// The first live attribute of kind T (or derived) on `object`; null when there is
  /// none or `object` is null.
  template <class T>
  static T* GetAttribute(const GameObject* object) {
    static_assert(std::is_base_of_v<BaseAttribute, T>, "T must be an attribute kind");
    return object != nullptr ? object->GetComponent<T>() : nullptr;
  }

  /// True when `object` holds a live attribute of kind T (a destroyed one does not count).
  template <class T>
  static bool HasAttribute(const GameObject* object) {
    const T* attribute = GetAttribute<T>(object);
    return attribute != nullptr && attribute->Alive();
  }
};

}  // namespace tarn
