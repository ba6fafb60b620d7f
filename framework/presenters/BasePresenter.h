#pragma once

#include <string_view>

#include "framework/helpers/IHierarchyIcon.h"
#include "platform/scene/Component.h"

namespace tarn {

/// The base of presenters: components that show game state to the player.
class BasePresenter : public Component, public IHierarchyIcon {
  TARN_KIND(BasePresenter, Component)

 public:
  std::string_view EditorIconPath() const final { return "Presenter icon"; }
};

}  // namespace tarn
