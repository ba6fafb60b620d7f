#pragma once

#include <string_view>

#include "framework/helpers/IHierarchyIcon.h"
#include "platform/core/KindBuilder.h"
#include "platform/scene/Component.h"

namespace tarn {

/// The base of conditions: a test of a value of type T.
template <class T>
class BaseCondition : public Component, public IHierarchyIcon {
  TARN_KIND(BaseCondition, Component)

 public:
  virtual bool Check(T value) = 0;

  std::string_view EditorIconPath() const final { return "Condition icon"; }

 protected:
  BaseCondition() = default;
};

template <class T>
const Kind& BaseCondition<T>::StaticKind() {
  TARN_KIND_STATIC_KIND_BODY(BaseCondition<T>, "BaseCondition")
}

template <class T>
void BaseCondition<T>::Describe(KindBuilder<BaseCondition<T>>&) {}

}  // namespace tarn
