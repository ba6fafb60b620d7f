/*
 * Writes a run's input as script text: the constructor puts out the device line and hooks
 * WriteSample onto Input's samples, and from then on the first failed write ends the output for
 * good.
 */
#include "platform/input/InputRecorder.h"

#include "platform/core/Engine.h"
#include "platform/input/InputScript.h"

namespace tarn {

InputRecorder::InputRecorder(Engine& engine, std::ostream& out, bool frameTimes)
    : engine_(engine), out_(out), frameTimes_(frameTimes) {
  out_ << InputScript::DeviceLine(engine.GetInput().TouchSupported()) << '\n';
  good_ = static_cast<bool>(out_);
  // The hook holds a bare `this`, so the recorder must live as long as the engine still samples.
  engine.GetInput().AddSampleHook([this] { WriteSample(); });
}

void InputRecorder::WriteSample() {
  if (!good_) return;
  const auto& events = engine_.GetInput().SampledEvents();
  if (events.empty() && !frameTimes_) return;
  const uint64_t frame = engine_.Time().FrameCount();
  if (frameTimes_) out_ << InputScript::TimeLine(frame, engine_.Time().UnscaledDeltaTime()) << '\n';
  for (const InputEvent& e : events) out_ << InputScript::Line(frame, e) << '\n';
  // Each frame reaches the file, so that a session cut short still replays to there.
  out_.flush();
  good_ = static_cast<bool>(out_);
}

}  // namespace tarn
