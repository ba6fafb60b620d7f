#pragma once
// TraceTail: the last lines of the trace (events, logs, every other record), kept for the
// debug panel so that a level author can read what just happened, or did not.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

namespace tarn {

class Trace;

class TraceTail {
 public:
  static constexpr size_t kDefaultCapacity = 200;

  /// Keeps at most `capacity` lines (at least 1).
  explicit TraceTail(size_t capacity = kDefaultCapacity);

  /// Receives every record of `trace` from now on (it becomes the trace's sink, which
  /// also turns tracing on). `trace` must not outlive this tail.
  void Listen(Trace& trace);

  void Add(std::string line);
  /// The kept lines, oldest first.
  const std::deque<std::string>& Lines() const { return lines_; }
  size_t Capacity() const { return capacity_; }
  /// Lines seen since start, kept or dropped.
  uint64_t Total() const { return total_; }
  void Clear() { lines_.clear(); }

 private:
  size_t capacity_;
  std::deque<std::string> lines_;
  uint64_t total_ = 0;
};

}  // namespace tarn
