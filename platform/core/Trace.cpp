/*
 * Turns what happens in a run into single-line JSON records for a stream, a sink or both. Each
 * record method returns at once while tracing is off; otherwise it takes the common fields from
 * Begin, adds its own and hands the record to Emit.
 */
#include "platform/core/Trace.h"

#include <cmath>

#include "platform/time/Clock.h"

namespace tarn {

void Trace::SetStream(std::ostream* out) {
  out_ = out;
  // Derived from both outputs, so clearing the stream keeps tracing on while a sink is set.
  enabled_ = out_ != nullptr || static_cast<bool>(sink_);
}

void Trace::SetSink(Sink sink) {
  sink_ = std::move(sink);
  enabled_ = out_ != nullptr || static_cast<bool>(sink_);
}

Trace::OrderedJson Trace::Begin(std::string_view kind) const {
  OrderedJson r;
  r["frame"] = clock_.FrameCount();
  // Rounded to microseconds so that the same run prints the same text everywhere.
  r["time"] = std::round(clock_.Time() * 1e6) / 1e6;
  r["kind"] = kind;
  return r;
}

void Trace::Emit(const OrderedJson& record) {
  // Indent -1 keeps the record on one line, and invalid UTF-8 is replaced, where the default
  // handler would throw.
  const std::string line = record.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (out_ != nullptr) *out_ << line << '\n' << std::flush;
  if (sink_) sink_(line);
}

void Trace::Scene(std::string_view scene) {
  if (!enabled_) return;
  auto r = Begin("scene");
  r["scene"] = scene;
  Emit(r);
}

void Trace::Event(std::string_view object, std::string_view component, std::string_view event,
                  const Json* arg) {
  if (!enabled_) return;
  auto r = Begin("event");
  r["object"] = object;
  r["component"] = component;
  r["event"] = event;
  // A null pointer leaves the key out; a JSON null is still written.
  if (arg != nullptr) r["arg"] = *arg;
  Emit(r);
}

void Trace::LogLine(std::string_view level, std::string_view message, std::string_view object,
                    std::string_view component) {
  if (!enabled_) return;
  auto r = Begin("log");
  r["level"] = level;
  r["message"] = message;
  if (!object.empty()) r["object"] = object;
  if (!component.empty()) r["component"] = component;
  Emit(r);
}

void Trace::Ui(std::string_view object, std::string_view text) {
  if (!enabled_) return;
  auto r = Begin("ui");
  r["object"] = object;
  r["text"] = text;
  Emit(r);
}

void Trace::Pref(std::string_view key, const Json& value) {
  if (!enabled_) return;
  auto r = Begin("pref");
  r["key"] = key;
  r["value"] = value;
  Emit(r);
}

void Trace::Record(std::string_view kind, const OrderedJson& fields) {
  if (!enabled_) return;
  auto r = Begin(kind);
  // A field named frame, time or kind overwrites the value from Begin but keeps its place at the
  // front.
  for (const auto& [key, value] : fields.items()) r[key] = value;
  Emit(r);
}

}  // namespace tarn
