#include "combat/events/FloatEvent.h"

namespace tarn {

template class Event<float>;

}  // namespace tarn
