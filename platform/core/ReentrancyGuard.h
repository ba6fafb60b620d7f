#pragma once
// ReentrancyGuard: counts how deeply a piece of code is running inside itself (a raise
// inside a raise, a list run inside a list run). The count goes up on construction and
// down on destruction, so an exception cannot leave it raised.
//
//   ReentrancyGuard guard(depth_);
//   ...                              // listeners may re-enter here
//   if (guard.Outermost()) Settle(); // only the outermost level tidies up

#include <cassert>

namespace tarn {

class ReentrancyGuard {
 public:
  explicit ReentrancyGuard(int& depth) : depth_(depth) { ++depth_; }
  ~ReentrancyGuard() {
    assert(depth_ > 0);
    --depth_;
  }
  ReentrancyGuard(const ReentrancyGuard&) = delete;
  ReentrancyGuard& operator=(const ReentrancyGuard&) = delete;

  /// True when no other guard on the same counter is active further out.
  bool Outermost() const { return depth_ == 1; }
  int Depth() const { return depth_; }

 private:
  int& depth_;
};

}  // namespace tarn
