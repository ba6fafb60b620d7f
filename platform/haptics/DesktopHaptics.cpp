/*
 * Counts, remembers and traces each play in place of driving a motor.
 */
#include "platform/haptics/DesktopHaptics.h"

#include <string>

#include "platform/core/Trace.h"
#include "platform/time/Clock.h"

namespace tarn {

void DesktopHaptics::Play(HapticPattern pattern) {
  ++playCount_;
  if (recent_.size() == kRecentPlays) recent_.pop_front();
  recent_.push_back({pattern, clock_.FrameCount(), clock_.UnscaledTime()});
  // The play is already counted and kept here, so the panel sees it with tracing off.
  if (!trace_.Enabled()) return;
  Trace::OrderedJson fields;
  fields["pattern"] = std::string(HapticPatternName(pattern));
  trace_.Record("haptic", fields);
}

}  // namespace tarn
