#pragma once
// AudioMixer: sums playing voices into interleaved stereo at one output rate. It knows
// nothing of the engine, so the benchmark and the device path use it as it stands.
//
// A voice plays a clip from its start at `scale` times its group's gain. Clips at
// another rate are resampled by linear interpolation between neighbouring frames; a
// mono clip goes to both sides. A voice that does not loop plays ceil(N * output rate
// / clip rate) output frames for a clip of N frames and then ends (its last frames fade
// from the clip's last frame towards silence); a looping one wraps to the first frame.
// Mix and Skip move voices alike, so a voice ends on the same output frame whether or
// not its samples were produced.
//
// The sum passes through a soft limiter: below kLimiterKnee a sample is unchanged;
// above it the excess e (as a fraction of the headroom h = 1 - knee) is bent to
// knee + h * e / (1 + e), which keeps the slope continuous and every output within
// -1 to 1 however many voices add up.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/audio/SampleBuffer.h"

namespace tarn {

class AudioMixer {
 public:
  using VoiceId = uint32_t;
  /// Never returned by Start.
  static constexpr VoiceId kNoVoice = 0;
  static constexpr float kLimiterKnee = 0.8f;

  /// `outputRate` in frames per second, at least 1.
  explicit AudioMixer(int outputRate = 48000);

  int OutputRate() const { return outputRate_; }

  /// Starts `clip` (at least one frame) in `group`; its gain is `scale` times the
  /// group's gain, both not negative.
  VoiceId Start(std::shared_ptr<const SampleBuffer> clip, float scale, bool loop,
                uint32_t group = 0, float groupGain = 1.0f);
  void Stop(VoiceId voice);
  /// Stops every voice of `group`.
  void StopGroup(uint32_t group);
  /// The gain every playing voice of `group` is multiplied by (not negative).
  void SetGroupGain(uint32_t group, float gain);
  void SetLoop(VoiceId voice, bool loop);

  bool IsPlaying(VoiceId voice) const;
  /// Voices of `group` playing.
  size_t GroupVoices(uint32_t group) const;
  size_t VoiceCount() const { return voices_.size(); }

  /// Overwrites `out` (two samples per output frame) with the next frames of the mix
  /// and moves every voice on by that many frames.
  void Mix(std::span<float> out);
  /// Moves every voice on by `frames` output frames without producing them.
  void Skip(uint64_t frames);

 private:
  struct Voice {
    std::shared_ptr<const SampleBuffer> clip;
    uint64_t position = 0;   // in clip frames, 32.32 fixed point
    uint64_t step = 0;       // clip frames per output frame, 32.32 fixed point
    uint64_t end = 0;        // clip length, 32.32 fixed point
    uint64_t remaining = 0;  // output frames left to play unless it loops
    float scale = 1.0f;
    float groupGain = 1.0f;
    VoiceId id = kNoVoice;
    uint32_t group = 0;
    bool loop = false;
  };

  /// Adds `frames` frames of `v` to `out` and moves it on; false once it has ended.
  static bool MixVoice(Voice& v, float* out, size_t frames);
  static bool SkipVoice(Voice& v, uint64_t frames);

  int outputRate_;
  VoiceId nextId_ = 1;
  std::vector<Voice> voices_;
};

}  // namespace tarn
