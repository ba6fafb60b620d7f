#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/services/Log.h"

namespace tarn {

// Records every entry written to a log while it lives; meant for tests. The log must outlive
// the capture.
class LogCapture {
 public:
  explicit LogCapture(Log& log)
      : log_(log),
        sink_(log.AddSink([this](const LogEntry& entry) { entries_.push_back(entry); })) {}
  ~LogCapture() { log_.RemoveSink(sink_); }

  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& Entries() const { return entries_; }

  // Messages of the error entries, in order.
  std::vector<std::string> Errors() const {
    std::vector<std::string> errors;
    for (const LogEntry& entry : entries_) {
      if (entry.level == LogLevel::Error) errors.push_back(entry.message);
    }
    return errors;
  }

  // Whether an error entry's message contains `substring`.
  bool HasError(std::string_view substring) const {
    for (const LogEntry& entry : entries_) {
      if (entry.level == LogLevel::Error && entry.message.find(substring) != std::string::npos) {
        return true;
      }
    }
    return false;
  }

  void Clear() { entries_.clear(); }

 private:
  Log& log_;
  std::vector<LogEntry> entries_;
  Log::SinkId sink_;
};

}  // namespace tarn
