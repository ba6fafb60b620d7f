#include "platform/physics/Collider.h"

#include "platform/core/KindBuilder.h"

namespace tarn {

TARN_DEFINE_ABSTRACT_KIND(Collider) {
  kind.Field("isTrigger", &Collider::isTrigger_).Op<&Collider::SetTrigger>("SetTrigger");
}

}  // namespace tarn
