/*
 * Supplies the Event<Vector3> definition matching the header's extern template declaration.
 */
#include "framework/events/Vector3Event.h"

namespace tarn {

template class Event<Vector3>;

}  // namespace tarn
