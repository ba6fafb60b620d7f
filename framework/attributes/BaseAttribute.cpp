/*
 * Describes BaseAttribute as an abstract kind: its switch is a field, Enable and Disable are
 * operations.
 */
#include "framework/attributes/BaseAttribute.h"

#include "platform/core/KindBuilder.h"

namespace tarn {

TARN_DEFINE_ABSTRACT_KIND(BaseAttribute) {
  kind.Field("isEnable", &BaseAttribute::isEnable)
      .Op<&BaseAttribute::Enable>("Enable")
      .Op<&BaseAttribute::Disable>("Disable");
}

}  // namespace tarn
