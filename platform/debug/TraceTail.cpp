/*
 * Buffers trace lines in a bounded queue fed by the trace's sink.
 */
#include "platform/debug/TraceTail.h"

#include <algorithm>
#include <utility>

#include "platform/core/Trace.h"

namespace tarn {

TraceTail::TraceTail(size_t capacity) : capacity_(std::max<size_t>(capacity, 1)) {}

void TraceTail::Listen(Trace& trace) {
  trace.SetSink([this](const std::string& line) { Add(line); });
}

void TraceTail::Add(std::string line) {
  ++total_;
  // The constructor's minimum of 1 keeps this pop from meeting an empty queue.
  if (lines_.size() == capacity_) lines_.pop_front();
  lines_.push_back(std::move(line));
}

}  // namespace tarn
