#pragma once
// SampleBuffer: decoded sound, shared by a clip and the voices that play it.

#include <cstddef>
#include <vector>

namespace tarn {

struct SampleBuffer {
  /// 1 (mono) or 2 (stereo, left first).
  int channels = 1;
  /// Frames per second.
  int sampleRate = 48000;
  /// Interleaved samples, each within -1 to 1; a whole number of frames.
  std::vector<float> samples;

  size_t Frames() const {
    return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0;
  }
  /// Length in seconds.
  double Seconds() const {
    return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0;
  }
};

}  // namespace tarn
