/*
 * Instantiates Event for PlayerState here, since the header declares it extern.
 */
#include "combat/events/PlayerStateEvent.h"

namespace tarn {

template class Event<PlayerState>;

}  // namespace tarn
