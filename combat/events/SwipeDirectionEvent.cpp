/*
 * Instantiates Event for SwipeDirection here, since the header declares it extern.
 */
#include "combat/events/SwipeDirectionEvent.h"

namespace tarn {

template class Event<SwipeDirection>;

}  // namespace tarn
