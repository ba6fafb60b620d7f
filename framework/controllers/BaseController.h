#pragma once

#include <stdexcept>
#include <string_view>

#include "framework/helpers/IHierarchyIcon.h"
#include "platform/core/Handle.h"
#include "platform/core/KindBuilder.h"
#include "platform/scene/Component.h"

namespace tarn {

/// The base of controllers: components that steer an authored target of kind TTarget.
/// Before its first frame it checks that a target was assigned (a target destroyed
/// since still passes) and fails with "Controller Target is null" otherwise;
/// subclasses put their own first-frame work in OnStart, which a failed check skips.
template <class TTarget>
class BaseController : public Component, public IHierarchyIcon {
  TARN_KIND(BaseController, Component)

 public:
  /// Authored.
  Handle<TTarget> target;

  std::string_view EditorIconPath() const final { return "Controller icon"; }

 protected:
  BaseController() = default;

  void Start() final {
    if (!target.IsSet()) throw std::runtime_error("Controller Target is null");
    OnStart();
  }
  /// First-frame work of a subclass, run after the target check passed.
  virtual void OnStart() {}
};

template <class TTarget>
const Kind& BaseController<TTarget>::StaticKind() {
  TARN_KIND_STATIC_KIND_BODY(BaseController<TTarget>, "BaseController")
}

template <class TTarget>
void BaseController<TTarget>::Describe(KindBuilder<BaseController<TTarget>>& kind) {
  kind.Header("Movement Target").Field("target", &BaseController::target);
}

}  // namespace tarn
