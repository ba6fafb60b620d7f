#pragma once

#include <string_view>

#include "framework/helpers/IHierarchyIcon.h"
#include "platform/scene/Component.h"

namespace tarn {

/// The base of services: components other components ask for shared work.
class BaseService : public Component, public IHierarchyIcon {
  TARN_KIND(BaseService, Component)

 public:
  std::string_view EditorIconPath() const final { return "Service icon"; }
};

}  // namespace tarn
