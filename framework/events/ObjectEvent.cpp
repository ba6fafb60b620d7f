/*
 * Emits the Event<GameObject*> code that the header tells includers not to generate.
 */
#include "framework/events/ObjectEvent.h"

namespace tarn {

template class Event<GameObject*>;

}  // namespace tarn
