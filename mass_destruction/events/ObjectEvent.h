#pragma once
// The mass-destruction module's own event types, the same shape as the framework's.

#include "platform/core/Event.h"
#include "platform/scene/GameObject.h"

namespace tarn::mass_destruction {

/// Passes a scene object.
class ObjectEvent : public Event<GameObject*> {};

}  // namespace tarn::mass_destruction
