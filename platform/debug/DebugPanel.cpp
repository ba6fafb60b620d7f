/*
 * Fetches the panel state from the engine's globals and keeps none itself.
 */
#include "platform/debug/DebugPanel.h"

#include "platform/core/Engine.h"

namespace tarn {

DebugPanel& DebugPanel::Of(Engine& engine) {
  return engine.Global<DebugPanel>();
}

}  // namespace tarn
