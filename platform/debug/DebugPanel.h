#pragma once
// DebugPanel: what the window's debug panel (F1) keeps between frames, as an engine value so
// that the run loop, the window and tests reach the same one. The drawing itself lives
// with the window (platform/window/backend/DebugPanelView); a headless run has none of it
// and never pauses.

#include <cstddef>

#include "platform/core/Handle.h"
#include "platform/debug/FrameControl.h"
#include "platform/debug/TraceTail.h"

namespace tarn {

class Engine;
class GameObject;

struct DebugPanel {
  /// Shown over the game; F1 flips it.
  bool open = false;
  /// The object whose components are shown; none when it is gone.
  Handle<GameObject> selected;
  /// Wire boxes around every active collider's world bounds.
  bool drawColliders = true;
  /// A dot and a short normal at every point of the physics' current contacts.
  bool drawContacts = true;
  /// The ray casts of the last kRayFrames frames, from their origin to where they stopped.
  bool drawRays = true;
  static constexpr int kRayFrames = 30;
  /// How many ray casts a window run keeps for the drawing (PhysicsWorld::KeepRays).
  static constexpr size_t kKeptRays = 64;
  FrameControl frames;
  TraceTail trace;

  static DebugPanel& Of(Engine& engine);
};

}  // namespace tarn
