#include "platform/haptics/Haptics.h"

namespace tarn {

Haptics::~Haptics() = default;

}  // namespace tarn
