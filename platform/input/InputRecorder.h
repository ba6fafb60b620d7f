#pragma once
// InputRecorder: writes what the input service takes from its devices, frame by frame,
// in the scripted input form (a device line, then one line per event with its frame), so
// that a session played by hand replays through --input to the same samples and the same
// trace. It records the events each sample took, so whatever fed them (a window, a
// script) is recorded alike; for a run whose frame deltas are not one fixed value, each
// frame's delta too, as a time record.

#include <ostream>

namespace tarn {

class Engine;

class InputRecorder {
 public:
  /// Records `engine`'s input into `out` (not owned; it must outlive the engine's frames)
  /// from the next sample on. The device line says what the input service has now.
  /// `frameTimes`: every frame's unscaled delta is written too.
  InputRecorder(Engine& engine, std::ostream& out, bool frameTimes = false);
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  /// False once a write failed; the recording stops there.
  bool Good() const { return good_; }

 private:
  void WriteSample();

  Engine& engine_;
  std::ostream& out_;
  bool frameTimes_;
  bool good_ = true;
};

}  // namespace tarn
