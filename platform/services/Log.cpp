/*
 * Debug, Warning and Error each build an entry for Write, which calls the registered sinks one
 * after another before it returns. AddSink and RemoveSink edit the list that Write walks.
 * StreamSink only builds a formatter, which receives nothing until it is passed to AddSink.
 */
#include "platform/services/Log.h"

#include <algorithm>
#include <utility>

namespace tarn {

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  // Reached only by a value outside the enum, such as one cast from an integer.
  return "error";
}

void Log::Debug(std::string message, std::string object, std::string component) {
  Write({LogLevel::Debug, std::move(message), std::move(object), std::move(component)});
}

void Log::Warning(std::string message, std::string object, std::string component) {
  Write({LogLevel::Warning, std::move(message), std::move(object), std::move(component)});
}

void Log::Error(std::string message, std::string object, std::string component) {
  Write({LogLevel::Error, std::move(message), std::move(object), std::move(component)});
}

void Log::Write(LogEntry entry) {
  // Iterate over a copy: sinks may change the list while we dispatch.
  const std::vector<Registered> snapshot = sinks_;
  for (const Registered& registered : snapshot) {
    // Checked against the live list just before each call: if sink 1 removes sink 2, the copy
    // still holds 2, but it is skipped.
    if (IsRegistered(registered.id)) (*registered.sink)(entry);
  }
}

Log::SinkId Log::AddSink(Sink sink) {
  const SinkId id = nextId_++;
  sinks_.push_back({id, std::make_shared<Sink>(std::move(sink))});
  return id;
}

void Log::RemoveSink(SinkId id) {
  std::erase_if(sinks_, [id](const Registered& registered) { return registered.id == id; });
}

bool Log::IsRegistered(SinkId id) const {
  return std::any_of(sinks_.begin(), sinks_.end(),
                     [id](const Registered& registered) { return registered.id == id; });
}

Log::Sink Log::StreamSink(std::ostream& out, LogLevel minimum) {
  return [&out, minimum](const LogEntry& entry) {
    if (entry.level < minimum) return;
    out << '[' << LogLevelName(entry.level) << "] " << entry.message;
    if (!entry.object.empty() || !entry.component.empty()) {
      out << " (";
      if (!entry.object.empty()) out << "object: " << entry.object;
      // Needed only between two parts: an object alone gives " (object: a/b)".
      if (!entry.object.empty() && !entry.component.empty()) out << ", ";
      if (!entry.component.empty()) out << "component: " << entry.component;
      out << ")";
    }
    // A newline alone forces no flush, so buffered lines can appear late.
    out << '\n';
  };
}

}  // namespace tarn
