#pragma once
// InputRecorder: writes what the input service takes from its devices, frame by frame,
// in the scripted input form (a device line, then one line per event with its frame), so
// that a session played by hand replays through --input to the same samples and the same
// trace. It records the events each sample took, so whatever fed them (a window, a
// script) is recorded alike.

#include <ostream>

namespace tarn {

class Engine;

class InputRecorder {
 public:
  /// Records `engine`'s input into `out` (not owned; it must outlive the engine's frames)
  /// from the next sample on. The device line says what the input service has now.
  InputRecorder(Engine& engine, std::ostream& out);
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  /// False once a write failed; the recording stops there.
  bool Good() const { return good_; }

 private:
  void WriteSample();

  Engine& engine_;
  std::ostream& out_;
  bool good_ = true;
};

}  // namespace tarn
