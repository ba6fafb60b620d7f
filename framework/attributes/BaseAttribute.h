#pragma once

#include <string_view>

#include "framework/helpers/IHierarchyIcon.h"
#include "platform/scene/Component.h"

namespace tarn {

/// The base of attributes: a value or property of an object that other components read
/// and switch. `isEnable` is the attribute's own switch, independent of the engine's
/// enabled flag; what it gates is up to each attribute.
class BaseAttribute : public Component, public IHierarchyIcon {
  TARN_KIND(BaseAttribute, Component)

 public:
  /// Authored; true unless switched off.
  bool isEnable = true;

  void Enable() { isEnable = true; }
  void Disable() { isEnable = false; }

  std::string_view EditorIconPath() const final { return "Attribute icon"; }

 protected:
  BaseAttribute() = default;
};

}  // namespace tarn
