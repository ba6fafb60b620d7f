#include "combat/events/BoolEvent.h"

namespace tarn {

template class Event<bool>;

}  // namespace tarn
