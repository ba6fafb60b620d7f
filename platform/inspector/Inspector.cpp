#include "platform/inspector/Inspector.h"

#include "platform/core/Engine.h"

namespace tarn {

// Hands out the Inspector that the engine keeps as a global.
Inspector& Inspector::Of(Engine& engine) {
  return engine.Global<Inspector>();
}

}  // namespace tarn
