/*
 * Holds the explicit instantiation behind the header's extern Event<PointerEventData> declaration.
 */
#include "framework/events/PointerEvent.h"

namespace tarn {

template class Event<PointerEventData>;

}  // namespace tarn
