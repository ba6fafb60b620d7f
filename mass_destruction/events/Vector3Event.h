#pragma once
// The mass-destruction module's own event types, the same shape as the framework's.

#include "platform/core/Event.h"
#include "platform/math/Vector3.h"

namespace tarn::mass_destruction {

/// Passes a Vector3.
class Vector3Event : public Event<Vector3> {};

}  // namespace tarn::mass_destruction
