/*
 * Compiles Event<Vector2> here once for the units that include the header.
 */
#include "framework/events/Vector2Event.h"

namespace tarn {

template class Event<Vector2>;

}  // namespace tarn
