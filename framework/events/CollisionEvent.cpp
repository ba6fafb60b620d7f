/*
 * Instantiates Event<Collision> once, so units including the header link to it.
 */
#include "framework/events/CollisionEvent.h"

namespace tarn {

template class Event<Collision>;

}  // namespace tarn
