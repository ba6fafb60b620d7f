#pragma once

#include <string_view>

#include "framework/helpers/IHierarchyIcon.h"
#include "platform/scene/Component.h"

namespace tarn {

/// The base of actions: one thing a component does when wiring or code asks for it.
class BaseAction : public Component, public IHierarchyIcon {
  TARN_KIND(BaseAction, Component)

 public:
  virtual void DoAction() = 0;

  std::string_view EditorIconPath() const final { return "Action icon"; }

 protected:
  BaseAction() = default;
};

}  // namespace tarn
