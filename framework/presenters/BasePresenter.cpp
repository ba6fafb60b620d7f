/*
 * Registers the presenter base as a non-abstract kind without described fields.
 */
#include "framework/presenters/BasePresenter.h"

#include "platform/core/KindBuilder.h"

namespace tarn {

TARN_DEFINE_KIND(BasePresenter) {}

}  // namespace tarn
