/*
 * Registers the kind and its menu path, adding no fields.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

#include "platform/core/KindBuilder.h"

namespace tarn {

TARN_DEFINE_KIND(HorizontalLayoutGroup) {
  kind.Menu("UI/Layout/Horizontal Layout Group");
}

}  // namespace tarn
