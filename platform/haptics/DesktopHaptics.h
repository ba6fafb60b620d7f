#pragma once
// DesktopHaptics: the haptics player of machines without a vibration motor (and of
// headless runs). Each play writes {"frame", "time", "kind": "haptic", "pattern": NAME}
// to the trace and joins a short record of recent plays that the window's debug panel
// reads to flash.

#include <cstddef>
#include <cstdint>
#include <deque>

#include "platform/haptics/Haptics.h"

namespace tarn {

class Clock;
class Trace;

/// One play, as kept for the panel.
struct HapticPlay {
  HapticPattern pattern = HapticPattern::Selection;
  uint64_t frame = 0;         ///< the frame it was played in
  double unscaledTime = 0.0;  ///< seconds of unscaled time since start, when played
};

class DesktopHaptics final : public Haptics {
 public:
  /// How many plays Recent() keeps.
  static constexpr size_t kRecentPlays = 8;

  /// `trace` and `clock` are the engine's and outlive this player.
  DesktopHaptics(Trace& trace, const Clock& clock) : trace_(trace), clock_(clock) {}

  void Play(HapticPattern pattern) override;

  /// The last plays, oldest first, at most kRecentPlays.
  const std::deque<HapticPlay>& Recent() const { return recent_; }
  /// Plays since the engine started, kept or not.
  uint64_t PlayCount() const { return playCount_; }

 private:
  Trace& trace_;
  const Clock& clock_;
  std::deque<HapticPlay> recent_;
  uint64_t playCount_ = 0;
};

}  // namespace tarn
