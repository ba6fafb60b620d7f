/*
 * Provides the single Event<Collider*> instantiation that the header's extern template relies on.
 */
#include "framework/events/ColliderEvent.h"

namespace tarn {

template class Event<Collider*>;

}  // namespace tarn
