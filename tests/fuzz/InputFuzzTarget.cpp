// Fuzz target "input": the input is an input file (tarn-play --input). It is read; a file
// without problems has its events and frame times written back line by line and read again
// (the two readings must agree, or a recorded session would not replay; a file with
// problems is never played, and a refused line still counts for the lines after it, so its
// events alone need not read back); and an engine plays it: each frame
// that has events in the file becomes the next frame of the engine, at the file's delta for
// that frame if it gives one, so far-apart frames still meet the input service, and every
// reading of the service is taken once per frame.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/InputScript.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

void Fail(const char* what) {
  std::fprintf(stderr, "input target: %s\n", what);
  std::abort();
}

void ReadEverything(const tarn::Input& input) {
  if (static_cast<size_t>(input.TouchCount()) != input.Touches().size()) Fail("touch count");
  for (int i = 0; i < input.TouchCount(); ++i) {
    const tarn::Touch& t = input.GetTouch(i);
    if (!std::isfinite(t.position.x) || !std::isfinite(t.deltaPosition.y) || t.tapCount < 1)
      Fail("touch values");
  }
  for (const char* axis : {"Horizontal", "Vertical"}) {
    const float v = input.GetAxis(axis);
    if (!(v >= -1.0f && v <= 1.0f)) Fail("axis out of range");
  }
  if (!std::isfinite(input.GetAxis("Mouse X")) || !std::isfinite(input.GetAxis("Mouse Y")))
    Fail("mouse axis");
  for (int b = 0; b < tarn::Input::kMouseButtons; ++b)
    (void)(input.GetMouseButton(b) || input.GetMouseButtonDown(b) || input.GetMouseButtonUp(b));
  for (const char* button : {"Fire1", "Fire2", "Fire3", "Jump", "Submit", "Cancel"})
    (void)(input.GetButton(button) || input.GetButtonDown(button) || input.GetButtonUp(button));
  const tarn::Vector2 joystick = input.Joystick();
  if (!(std::abs(joystick.x) <= 1.0f && std::abs(joystick.y) <= 1.0f)) Fail("joystick");
}

void RoundTrip(const tarn::InputScript& script,
               const std::vector<tarn::InputScript::Entry>& entries);
int Play(const tarn::InputScript& script, const std::vector<tarn::InputScript::Entry>& entries);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tarn::InputProblemList problems;
  const tarn::InputScript script =
      tarn::InputScript::Parse(tarn::fuzz::AsText(data, size), problems);
  for (const tarn::InputProblem& p : problems)
    if (p.message.empty()) Fail("a problem without a message");

  const std::vector<tarn::InputScript::Entry> entries = script.AllEntries();
  if (problems.empty()) RoundTrip(script, entries);
  // A frame's events are the same whichever way they are asked for.
  for (size_t i = 0; i < entries.size(); i += 97) {
    const auto at = script.EntriesAt(entries[i].frame);
    if (std::none_of(at.begin(), at.end(),
                     [&](const auto& e) { return e.event == entries[i].event; }))
      Fail("an event is missing from its frame");
  }
  return Play(script, entries);
}

namespace {

void RoundTrip(const tarn::InputScript& script,
               const std::vector<tarn::InputScript::Entry>& entries) {
  std::string written = tarn::InputScript::DeviceLine(script.TouchScreen()) + "\n";
  for (const auto& e : entries) written += tarn::InputScript::Line(e.frame, e.event) + "\n";
  for (const auto& [frame, seconds] : script.FrameTimes()) {
    if (!(seconds > 0.0 && seconds <= 1.0 && static_cast<float>(seconds) > 0.0f))
      Fail("a frame time out of range");
    written += tarn::InputScript::TimeLine(frame, static_cast<float>(seconds)) + "\n";
  }
  tarn::InputProblemList again;
  const tarn::InputScript reread = tarn::InputScript::Parse(written, again);
  if (!again.empty()) Fail(("written lines do not read back: " + again.front().message).c_str());
  if (reread.FrameTimes().size() != script.FrameTimes().size()) Fail("written lines lost times");
  for (const auto& [frame, seconds] : script.FrameTimes()) {
    const auto back = reread.FrameSeconds(frame);
    if (!back || static_cast<float>(*back) != static_cast<float>(seconds))
      Fail("a written time reads back as another");
  }
  const std::vector<tarn::InputScript::Entry> reentries = reread.AllEntries();
  if (reentries.size() != entries.size()) Fail("written lines lost events");
  for (size_t i = 0; i < reentries.size(); ++i) {
    if (reentries[i].frame != entries[i].frame || !(reentries[i].event == entries[i].event))
      Fail("a written line reads back as another event");
  }
}

int Play(const tarn::InputScript& script, const std::vector<tarn::InputScript::Entry>& entries) {
  tarn::Engine engine;
  engine.GetInput().SetTouchSupported(script.TouchScreen());
  int frames = 0;
  for (size_t i = 0; i < entries.size() && frames < 200; ++frames) {
    const uint64_t frame = entries[i].frame;
    script.Feed(frame, engine.GetInput());
    while (i < entries.size() && entries[i].frame == frame) ++i;
    engine.Frame(static_cast<float>(script.FrameSeconds(frame).value_or(1.0 / 60.0)));
    ReadEverything(engine.GetInput());
  }
  // The frames after the last event: deferred touch ends land, axes fall back.
  for (int k = 0; k < 3; ++k) {
    engine.Frame(1.0f / 60.0f);
    ReadEverything(engine.GetInput());
  }
  return 0;
}

}  // namespace
