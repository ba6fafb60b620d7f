/*
 * Registers the kind and its menu entry; Text supplies the behaviour.
 */
#include "platform/ui/TextLabel.h"

#include "platform/core/KindBuilder.h"

namespace tarn {

TARN_DEFINE_KIND(TextLabel) {
  kind.Menu("UI/Text Label");
}

}  // namespace tarn
