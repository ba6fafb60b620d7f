/*
 * Registers the fields and the SetColor operation that drawn elements share, and makes a
 * RectTransform required.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/KindBuilder.h"
#include "platform/ui/RectTransform.h"

namespace tarn {

TARN_DEFINE_ABSTRACT_KIND(Graphic) {
  kind.Field("color", &Graphic::color)
      .Field("raycastTarget", &Graphic::raycastTarget)
      .Op<&Graphic::SetColor>("SetColor")
      .Requires<RectTransform>();
}

}  // namespace tarn
