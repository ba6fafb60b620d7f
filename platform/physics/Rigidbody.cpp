#include "platform/physics/Rigidbody.h"

#include "platform/core/KindBuilder.h"

namespace tarn {

TARN_DEFINE_KIND(Rigidbody) {
  kind.Menu("Physics/Rigidbody")
      .Field("mass", &Rigidbody::mass_)
      .Field("drag", &Rigidbody::drag_)
      .Field("angularDrag", &Rigidbody::angularDrag_)
      .Field("useGravity", &Rigidbody::useGravity_)
      .Field("isKinematic", &Rigidbody::isKinematic_)
      .Op<&Rigidbody::SetKinematic>("SetKinematic")
      .Op<&Rigidbody::SetMass>("SetMass");
}

}  // namespace tarn
