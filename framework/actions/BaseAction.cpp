/*
 * Describes BaseAction as an abstract kind with DoAction as its operation.
 */
#include "framework/actions/BaseAction.h"

#include "platform/core/KindBuilder.h"

namespace tarn {

TARN_DEFINE_ABSTRACT_KIND(BaseAction) {
  kind.Op<&BaseAction::DoAction>("DoAction");
}

}  // namespace tarn
