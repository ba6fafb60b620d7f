#pragma once

#include <stdexcept>
#include <string_view>

#include "framework/helpers/IHierarchyIcon.h"
#include "platform/core/Handle.h"
#include "platform/core/KindBuilder.h"
#include "platform/scene/Component.h"

namespace tarn {

/// The base of movements: components that move an authored target of kind TTarget
/// while active. Before its first frame it checks that a target was assigned (a target
/// destroyed since still passes) and fails with "Movement Target is null" otherwise;
/// subclasses put their own first-frame work in OnStart, which a failed check skips.
template <class TTarget>
class BaseMovement : public Component, public IHierarchyIcon {
  TARN_KIND(BaseMovement, Component)

 public:
  /// Authored.
  Handle<TTarget> target;

  /// Switches moving on or off; subclasses read IsActive() before moving.
  void SetActive(bool canMove) { active = canMove; }
  bool IsActive() const { return active; }

  std::string_view EditorIconPath() const final { return "Movement icon"; }

 protected:
  BaseMovement() = default;

  void Start() final {
    if (!target.IsSet()) throw std::runtime_error("Movement Target is null");
    OnStart();
  }
  /// First-frame work of a subclass, run after the target check passed.
  virtual void OnStart() {}

  /// Authored; true unless switched off.
  bool active = true;
};

template <class TTarget>
const Kind& BaseMovement<TTarget>::StaticKind() {
  TARN_KIND_STATIC_KIND_BODY(BaseMovement<TTarget>, "BaseMovement")
}

template <class TTarget>
void BaseMovement<TTarget>::Describe(KindBuilder<BaseMovement<TTarget>>& kind) {
  kind.Header("Movement Target")
      .Field("target", &BaseMovement::target)
      .Field("active", &BaseMovement::active)
      .template Op<&BaseMovement::SetActive>("SetActive");
}

}  // namespace tarn
