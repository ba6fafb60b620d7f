/*
 * Registers the handler base as an abstract kind, describing no fields.
 */
#include "framework/events/BaseHandler.h"

#include "platform/core/KindBuilder.h"

namespace tarn {

TARN_DEFINE_ABSTRACT_KIND(BaseHandler) {}

}  // namespace tarn
