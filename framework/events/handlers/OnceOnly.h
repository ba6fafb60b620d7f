#pragma once
// The once-only rule of the contact and zone handlers.

namespace tarn {

/// True when an occurrence may raise the handler's event: always, unless the event was
/// raised before and `triggerOnce` is set. Marks `raisedBefore` on every raise, so a
/// `triggerOnce` switched on after a raise suppresses every later one.
inline bool RaiseOnceOnly(bool triggerOnce, bool& raisedBefore) {
  if (raisedBefore && triggerOnce) return false;
  raisedBefore = true;
  return true;
}

}  // namespace tarn
