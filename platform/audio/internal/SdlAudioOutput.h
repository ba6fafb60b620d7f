#pragma once
// SdlAudioOutput: the SDL audio device the AudioService queues its mix to. Only the
// audio layer includes this; SDL itself stays in the .cpp.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace tarn::internal {

class SdlAudioOutput {
 public:
  SdlAudioOutput() = default;
  ~SdlAudioOutput();
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  /// Opens the default device for interleaved float stereo at `rate` frames per second
  /// (SDL converts if the hardware differs) and starts it. False with `error` set.
  bool Open(int rate, std::string& error);
  void Close();
  bool IsOpen() const { return device_ != 0; }
  /// Frames queued and not played yet.
  size_t QueuedFrames() const;
  /// Appends interleaved stereo samples; false with `error` set when SDL refuses.
  bool Queue(std::span<const float> samples, std::string& error);

 private:
  uint32_t device_ = 0;
};

}  // namespace tarn::internal
