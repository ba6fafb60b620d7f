#pragma once

#include <string_view>

#include "framework/helpers/IHierarchyIcon.h"
#include "platform/scene/Component.h"

namespace tarn {

/// The base of systems: components that drive one part of the game's rules.
class BaseSystem : public Component, public IHierarchyIcon {
  TARN_KIND(BaseSystem, Component)

 public:
  std::string_view EditorIconPath() const final { return "System icon"; }
};

}  // namespace tarn
