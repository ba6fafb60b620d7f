#include "combat/events/HitTypeEvent.h"

namespace tarn {

template class Event<HitType>;

}  // namespace tarn
