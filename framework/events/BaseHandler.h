#pragma once

#include <string_view>

#include "framework/helpers/IHierarchyIcon.h"
#include "platform/scene/Component.h"

namespace tarn {

/// The base of handlers: components that react to events raised elsewhere.
class BaseHandler : public Component, public IHierarchyIcon {
  TARN_KIND(BaseHandler, Component)

 public:
  std::string_view EditorIconPath() const final { return "Event icon"; }

 protected:
  BaseHandler() = default;
};

}  // namespace tarn
