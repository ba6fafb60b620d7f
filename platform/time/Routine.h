#pragma once
// Routine: a timed routine written as a C++20 coroutine. It runs inside
// Component::StartRoutine up to its first wait, then resumes on later frames:
//
//   Routine Blink() {
//     co_await WaitForSeconds{0.5f};   // seconds of scaled game time
//     co_await WaitForNextFrame{};
//   }
//
// A wait of N seconds resumes on the first frame whose scaled time has reached its
// end, and never in the frame it started (so a wait of 0 resumes on the next frame).

#include <coroutine>
#include <exception>
#include <utility>

namespace tarn {

class Routine {
 public:
  enum class Wait { None, Seconds, NextFrame };

  struct promise_type {
    Wait wait = Wait::None;
    float seconds = 0.0f;
    std::exception_ptr error;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  /// Hands the coroutine to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }
  bool Valid() const { return static_cast<bool>(handle_); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

/// Waits `seconds` of scaled game time.
struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::Wait::Seconds;
    h.promise().seconds = seconds;
  }
  void await_resume() const noexcept {}
};

/// Waits for the next frame.
struct WaitForNextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::Wait::NextFrame;
  }
  void await_resume() const noexcept {}
};

}  // namespace tarn
