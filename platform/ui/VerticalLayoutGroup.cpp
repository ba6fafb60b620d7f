/*
 * Defines the column layout group's kind and its menu path.
 */
#include "platform/ui/VerticalLayoutGroup.h"

#include "platform/core/KindBuilder.h"

namespace tarn {

TARN_DEFINE_KIND(VerticalLayoutGroup) {
  kind.Menu("UI/Layout/Vertical Layout Group");
}

}  // namespace tarn
