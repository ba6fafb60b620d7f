#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace tarn {

// Severity of a log entry. Ordered: a sink with a minimum level accepts that level and above.
// Warning: something read was dropped or overridden, and the game goes on.
enum class LogLevel { Debug, Warning, Error };

// "debug", "warning", "error": as the trace and the stream sink write it.
const char* LogLevelName(LogLevel level);

// One message written to the log.
struct LogEntry {
  LogLevel level = LogLevel::Debug;
  std::string message;
  std::string object;     // path of the scene object the message is about; may be empty
  std::string component;  // kind name of the component the message is about; may be empty
};

// The engine's log. Owned by the engine context and handed to whoever needs it; entries are
// forwarded to sinks, nothing is stored. Single-threaded.
class Log {
 public:
  using SinkId = int;
  using Sink = std::function<void(const LogEntry&)>;

  void Debug(std::string message, std::string object = {}, std::string component = {});
  void Warning(std::string message, std::string object = {}, std::string component = {});
  void Error(std::string message, std::string object = {}, std::string component = {});
  void Write(LogEntry entry);

  // Sinks are called in order of addition. A sink may add or remove sinks (itself included)
  // while it runs: a removed sink is not called again, even for the entry being written; an
  // added one is first called for the next entry. Ids are never reused.
  SinkId AddSink(Sink sink);
  // Unknown ids are ignored.
  void RemoveSink(SinkId id);

  // A sink writing one line per entry at or above `minimum`, e.g.
  // "[error] message (object: a/b, component: Kind)". `out` must outlive the sink.
  static Sink StreamSink(std::ostream& out, LogLevel minimum);

 private:
  struct Registered {
    SinkId id;
    // Shared so that a sink removing itself is not destroyed while it runs.
    std::shared_ptr<Sink> sink;
  };

  bool IsRegistered(SinkId id) const;

  std::vector<Registered> sinks_;
  SinkId nextId_ = 1;
};

}  // namespace tarn
