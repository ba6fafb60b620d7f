#pragma once

#include <utility>

#include "framework/attributes/BaseAttribute.h"
#include "platform/core/KindBuilder.h"

namespace tarn {

/// An attribute holding one authored value of type T. Every write reports through
/// Change(), even when the value is the same as before and even while the attribute
/// is switched off: subclasses decide what a change means.
template <class T>
class DataAttribute : public BaseAttribute {
  TARN_KIND(DataAttribute, BaseAttribute)

 public:
  const T& AttributeValue() const { return attributeValue; }
  /// Stores `value`, then calls Change().
  void SetAttributeValue(T value) {
    attributeValue = std::move(value);
    Change();
  }

 protected:
  DataAttribute() = default;
  /// Called after every SetAttributeValue.
  virtual void Change() = 0;

 private:
  T attributeValue{};
};

template <class T>
const Kind& DataAttribute<T>::StaticKind() {
  TARN_KIND_STATIC_KIND_BODY(DataAttribute<T>, "DataAttribute")
}

template <class T>
void DataAttribute<T>::Describe(KindBuilder<DataAttribute<T>>& kind) {
  kind.Field("attributeValue", &DataAttribute::attributeValue);
}

}  // namespace tarn
