#include "platform/services/Log.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/LogCapture.h"

namespace tarn {
namespace {

TEST(LogTest, SinksRunInOrderOfAdditionUntilRemoved) {
  Log log;
  std::vector<std::string> calls;
  const Log::SinkId first =
      log.AddSink([&](const LogEntry& e) { calls.push_back("1:" + e.message); });
  log.AddSink([&](const LogEntry& e) { calls.push_back("2:" + e.message); });

  log.Debug("a");
  log.RemoveSink(first);
  log.RemoveSink(first);  // twice, and an id never handed out: both ignored
  log.RemoveSink(12345);
  log.Error("b");

  EXPECT_EQ(calls, (std::vector<std::string>{"1:a", "2:a", "2:b"}));
}

TEST(LogTest, EntriesCarryLevelObjectAndComponent) {
  Log log;
  LogCapture capture(log);
  log.Debug("d");
  log.Error("e", "root/child", "Rigidbody");
  log.Write({LogLevel::Error, "w", "", "Camera"});

  ASSERT_EQ(capture.Entries().size(), 3u);
  EXPECT_EQ(capture.Entries()[0].level, LogLevel::Debug);
  EXPECT_EQ(capture.Entries()[1].level, LogLevel::Error);
  EXPECT_EQ(capture.Entries()[1].object, "root/child");
  EXPECT_EQ(capture.Entries()[1].component, "Rigidbody");
  EXPECT_EQ(capture.Errors(), (std::vector<std::string>{"e", "w"}));
  EXPECT_TRUE(capture.HasError("w"));
  EXPECT_FALSE(capture.HasError("d"));  // a debug entry is not an error
}

// A sink that removes itself and a later sink mid-dispatch: it finishes, the later one is not
// called even for the current entry, and the one it adds only sees later entries.
TEST(LogTest, SinksMayChangeTheSinkListWhileRunning) {
  Log log;
  std::vector<std::string> calls;
  Log::SinkId self = 0;
  Log::SinkId victim = 0;
  std::optional<Log::SinkId> added;
  self = log.AddSink([&](const LogEntry& e) {
    log.RemoveSink(self);
    log.RemoveSink(victim);
    added = log.AddSink([&](const LogEntry& later) { calls.push_back("added:" + later.message); });
    // The sink's own state must still be alive after removing itself.
    calls.push_back("self:" + e.message);
  });
  victim = log.AddSink([&](const LogEntry& e) { calls.push_back("victim:" + e.message); });

  log.Debug("first");
  log.Debug("second");

  EXPECT_EQ(calls, (std::vector<std::string>{"self:first", "added:second"}));
}

TEST(LogTest, CaptureStopsListeningWhenDestroyed) {
  Log log;
  LogCapture outer(log);
  {
    LogCapture inner(log);
    log.Error("inside");
    EXPECT_TRUE(inner.HasError("inside"));
  }
  log.Error("outside");  // must not reach the destroyed capture
  EXPECT_EQ(outer.Errors(), (std::vector<std::string>{"inside", "outside"}));
}

TEST(LogTest, StreamSinkFormatsOneLinePerEntryAtOrAboveMinimum) {
  struct Case {
    LogEntry entry;
    std::string line;
  };
  const std::vector<Case> cases = {
      {{LogLevel::Error, "boom", "a/b", "Kind"}, "[error] boom (object: a/b, component: Kind)\n"},
      {{LogLevel::Error, "boom", "a/b", ""}, "[error] boom (object: a/b)\n"},
      {{LogLevel::Error, "boom", "", "Kind"}, "[error] boom (component: Kind)\n"},
      {{LogLevel::Debug, "note", "", ""}, "[debug] note\n"},
      {{LogLevel::Warning, "kept", "", ""}, "[warning] kept\n"},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    Log log;
    log.AddSink(Log::StreamSink(out, LogLevel::Debug));
    log.Write(c.entry);
    EXPECT_EQ(out.str(), c.line);
  }

  // The minimum drops what is below it; tarn-play writes warnings and above.
  const std::pair<LogLevel, const char*> minimums[] = {
      {LogLevel::Error, "[error] shown\n"},
      {LogLevel::Warning, "[warning] kept\n[error] shown\n"},
  };
  for (const auto& [minimum, written] : minimums) {
    std::ostringstream out;
    Log log;
    log.AddSink(Log::StreamSink(out, minimum));
    log.Debug("hidden");
    log.Warning("kept");
    log.Error("shown");
    EXPECT_EQ(out.str(), written);
  }
}

}  // namespace
}  // namespace tarn
