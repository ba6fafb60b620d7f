#pragma once
// Trace: one JSON object per line describing what a run did, for level authors and
// for tests that check whole scenes from outside. Every record starts with the frame
// number and the scaled time since start:
//   {"frame": F, "time": T, "kind": "scene", "scene": NAME}
//   {"frame", "time", "kind": "event", "object": PATH, "component": KIND, "event": FIELD, "arg"?}
//   {"frame", "time", "kind": "log", "level": "debug"|"warning"|"error", "message", "object"?,
//   "component"?}
//   {"frame", "time", "kind": "ui", "object": PATH, "text": TEXT}      a text was written
//   {"frame", "time", "kind": "ui", "object": PATH, "fill": AMOUNT}    an image's fill amount
//   {"frame", "time", "kind": "ui", "object": PATH, "value": VALUE}    a slider's value
//   {"frame", "time", "kind": "ui", "object": PATH, "isOn": STATE}     a toggle's state
//   {"frame", "time", "kind": "pref", "key": KEY, "value": VALUE}
//   {"frame", "time", "kind": "camera", "live": PATH|null}   the live virtual camera changed
//   {"frame", "time", "kind": "haptic", "pattern": NAME}     a haptic pattern played
//   (DesktopHaptics)
//   {"frame", "time", "kind": "animator", "object": PATH, "parameter": NAME, "value": V}
//                                 an animator parameter was written (triggers: true when
//                                 set, false when reset)
//   {"frame", "time", "kind": "state", "object": PATH, "state": NAME}   an animator entered
//                                 a state (its default one included)
//   {"frame", "time", "kind": "sound", "object": PATH, "clip": NAME, "volume": V, "oneShot": B}
//                                                 a sound started (AudioSource)
// Later platform layers add their own kinds through Record. Floats are written as the
// shortest decimal that reads back as the same float (FloatJson).

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/core/Json.h"

namespace tarn {

class Clock;

class Trace {
 public:
  using OrderedJson = nlohmann::ordered_json;
  using Sink = std::function<void(const std::string& line)>;

  explicit Trace(const Clock& clock) : clock_(clock) {}

  /// Sends every record as a line to `out` (not owned); null stops tracing.
  void SetStream(std::ostream* out);
  /// Sends every record to `sink` as well (tests read the trace this way).
  void SetSink(Sink sink);
  bool Enabled() const { return enabled_; }
  /// The flag events read on every raise; stays valid for the engine's lifetime.
  const bool* EnabledFlag() const { return &enabled_; }

  void Scene(std::string_view scene);
  void Event(std::string_view object, std::string_view component, std::string_view event,
             const Json* arg);
  void LogLine(std::string_view level, std::string_view message, std::string_view object,
               std::string_view component);
  void Ui(std::string_view object, std::string_view text);
  void Pref(std::string_view key, const Json& value);
  /// A record of `kind` with the given further fields, in their order.
  void Record(std::string_view kind, const OrderedJson& fields);

 private:
  OrderedJson Begin(std::string_view kind) const;
  void Emit(const OrderedJson& record);

  const Clock& clock_;
  std::ostream* out_ = nullptr;
  Sink sink_;
  bool enabled_ = false;
};

}  // namespace tarn
