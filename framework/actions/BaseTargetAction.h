#pragma once

#include <stdexcept>

#include "framework/actions/BaseAction.h"
#include "platform/core/Handle.h"
#include "platform/core/KindBuilder.h"

namespace tarn {

/// An action on an authored target of kind TTarget. Before its first frame it checks
/// that a target was assigned (a target destroyed since still passes) and fails with
/// "Action Target is null" otherwise; subclasses put their own first-frame work in
/// OnStart, which a failed check skips.
template <class TTarget>
class BaseTargetAction : public BaseAction {
  TARN_KIND(BaseTargetAction, BaseAction)

 public:
  /// Authored.
  Handle<TTarget> target;

 protected:
  BaseTargetAction() = default;

  void Start() final {
    if (!target.IsSet()) throw std::runtime_error("Action Target is null");
    OnStart();
  }
  /// First-frame work of a subclass, run after the target check passed.
  virtual void OnStart() {}
};

template <class TTarget>
const Kind& BaseTargetAction<TTarget>::StaticKind() {
  TARN_KIND_STATIC_KIND_BODY(BaseTargetAction<TTarget>, "BaseTargetAction")
}

template <class TTarget>
void BaseTargetAction<TTarget>::Describe(KindBuilder<BaseTargetAction<TTarget>>& kind) {
  kind.Header("Action Target").Field("target", &BaseTargetAction::target);
}

}  // namespace tarn
