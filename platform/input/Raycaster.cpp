/*
 * Enabling and disabling a raycaster adds it to and removes it from its engine's PointerRouter,
 * which does the routing.
 */
#include "platform/input/Raycaster.h"

#include "platform/core/KindBuilder.h"
#include "platform/input/PointerRouter.h"

namespace tarn {

TARN_DEFINE_ABSTRACT_KIND(Raycaster) {}

void Raycaster::OnEnable() {
  PointerRouter::Of(GetEngine()).Add(*this);
}

void Raycaster::OnDisable() {
  PointerRouter::Of(GetEngine()).Remove(*this);
}

}  // namespace tarn
