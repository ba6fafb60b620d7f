#pragma once
// InputScript: a scripted input file, one JSON object per line, played into the input
// service frame by frame (docs/CONTENT.md, "Input files"). Taps and swipes are expanded
// here into touches on a touch screen and into the left mouse button otherwise, so the
// service only ever sees device events; a swipe's moves are made as their frames come,
// so that a long swipe costs no memory. Time records give a frame's delta instead of the
// run's fixed one. Line() and TimeLine() write the form the file is read in, so a
// recording of a session replays to the same events at the same frame times.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/input/InputProblem.h"
#include "platform/math/Vector2.h"

namespace tarn {

class Engine;
class Input;

class InputScript {
 public:
  /// Frames are whole numbers from 1 (the first frame of a run) to kMaxFrame.
  static constexpr uint64_t kMaxFrame = 1'000'000'000;
  /// Positions are pixels in [-kMaxPixels, kMaxPixels].
  static constexpr double kMaxPixels = 16384.0;
  /// The longest tap or swipe, in frames.
  static constexpr uint64_t kMaxGestureFrames = 100'000;
  /// The largest input file that is read, in bytes (64 MiB).
  static constexpr int64_t kMaxFileBytes = int64_t{64} << 20;

  /// One device event and the frame whose input stage it reaches.
  struct Entry {
    uint64_t frame = 0;
    size_t line = 0;  ///< where it was written
    InputEvent event;
  };

  /// Reads the text of an input file. Every problem of every line goes to `problems`;
  /// the script then holds the lines that had none.
  static InputScript Parse(std::string_view text, InputProblemList& problems);
  /// Reads the file at `path`; a file that cannot be read is a problem at line 0.
  static InputScript Load(const std::string& path, InputProblemList& problems);

  /// Whether the run has a touch screen: the device line's answer, else whether any
  /// touch record is in the file.
  bool TouchScreen() const { return touchScreen_; }
  /// The frame deltas the file gives, in seconds (greater than 0, at most 1, and above 0
  /// as a float), by frame.
  const std::map<uint64_t, double>& FrameTimes() const { return frameTimes_; }
  /// The delta the file gives `frame`, if it gives one.
  std::optional<double> FrameSeconds(uint64_t frame) const;
  /// Every event but a swipe's moves, by frame and, within a frame, by line.
  const std::vector<Entry>& Entries() const { return entries_; }
  /// The events of `frame`, a swipe's moves among them, in the order of their lines.
  std::vector<Entry> EntriesAt(uint64_t frame) const;
  /// Every event, a swipe's moves among them, by frame and line. A long swipe makes
  /// many: for tests and tools.
  std::vector<Entry> AllEntries() const;
  /// Pushes the events of `frame` into `input`, in order.
  void Feed(uint64_t frame, Input& input) const;
  /// Sets the engine's touch support from the device and feeds each frame's events at
  /// the engine's input stage, before the input is sampled.
  static void Play(std::shared_ptr<const InputScript> script, Engine& engine);

  /// The line (without newline) that reads back as `event` at `frame`.
  static std::string Line(uint64_t frame, const InputEvent& event);
  /// The line that reads back as a delta of `seconds` for `frame`.
  static std::string TimeLine(uint64_t frame, float seconds);
  /// The device line for a run with or without a touch screen.
  static std::string DeviceLine(bool touchScreen);

 private:
  // A swipe's moves: one a frame after its press, evenly towards `to`, which its lift
  // reaches at `start + frames`.
  struct Glide {
    uint64_t start = 0;
    uint64_t frames = 0;
    size_t line = 0;
    bool touch = false;
    int finger = 0;
    Vector2 from;
    Vector2 to;
    bool Moves(uint64_t frame) const { return frame > start && frame < start + frames; }
    Entry At(uint64_t frame) const;
  };
  // Calls `take` with each event of `frame`, in the order of their lines.
  template <class Take>
  void ForEachAt(uint64_t frame, Take take) const;

  std::vector<Entry> entries_;
  std::map<uint64_t, double> frameTimes_;
  // Kept glides by device: a finger of the touch screen, or the mouse after them. A
  // finger is held by one swipe at a time, so a device's glides never overlap.
  std::vector<std::vector<Glide>> glides_;
  bool touchScreen_ = false;
};

}  // namespace tarn
