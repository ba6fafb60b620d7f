/*
 * Start turns a clip into a voice with a fixed-point position. Mix adds the next frames of every
 * voice to a cleared stereo buffer and then limits the sum; Skip moves the same positions without
 * producing samples. Both drop the voices that end on the way. The other calls find voices by id
 * or group and do nothing when none matches. Nothing here locks, so calls on one mixer have to
 * come one at a time.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace tarn {

namespace {

constexpr int kFractionBits = 32;
// 1 / 2^32, which scales the low 32 bits of a position to a fraction: 0x80000000 becomes 0.5.
constexpr float kFractionScale = 1.0f / 4294967296.0f;

// How many steps from `from` reach `to` or beyond (from < to).
uint64_t StepsTo(uint64_t from, uint64_t to, uint64_t step) {
  // Rounds up: from 0 to 10 in steps of 4 takes (10 + 3) / 4 = 3 steps.
  return (to - from + step - 1) / step;
}

// Adds to `out`, which may already hold other voices, and leaves `position` at the next frame to
// play. Each output frame also reads the clip frame after the current one, so the caller has to
// end the run before the clip's last frame.
template <int Channels>
void Interpolate(const float* s, uint64_t& position, uint64_t step, float gain, float* out,
                 size_t frames) {
  for (size_t k = 0; k < frames; ++k) {
    const size_t i = static_cast<size_t>(position >> kFractionBits) * Channels;
    // The cast to 32 bits cuts off the whole frames and keeps the fraction.
    const float f = static_cast<float>(static_cast<uint32_t>(position)) * kFractionScale;
    if constexpr (Channels == 1) {
      const float v = (s[i] + (s[i + 1] - s[i]) * f) * gain;
      out[2 * k] += v;
      out[2 * k + 1] += v;
    } else {
      out[2 * k] += (s[i] + (s[i + 2] - s[i]) * f) * gain;
      out[2 * k + 1] += (s[i + 1] + (s[i + 3] - s[i + 1]) * f) * gain;
    }
    position += step;
  }
}

// Same rate and on a frame: no interpolation needed.
template <int Channels>
void Copy(const float* s, float gain, float* out, size_t frames) {
  // Here `s` is already the first frame to play, whereas Interpolate takes the start of the clip.
  for (size_t k = 0; k < frames; ++k) {
    if constexpr (Channels == 1) {
      const float v = s[k] * gain;
      out[2 * k] += v;
      out[2 * k + 1] += v;
    } else {
      out[2 * k] += s[2 * k] * gain;
      out[2 * k + 1] += s[2 * k + 1] * gain;
    }
  }
}

// With the knee at 0.8, an input of 1.0 has e = 1 and comes out as 0.8 + 0.2 * 1 / 2 = 0.9. The
// curve works on the magnitude and copysign restores the sign.
float Limit(float x) {
  constexpr float knee = AudioMixer::kLimiterKnee;
  constexpr float headroom = 1.0f - knee;
  const float a = std::fabs(x);
  if (a <= knee) return x;
  const float e = (a - knee) / headroom;
  return std::copysign(knee + headroom * e / (1.0f + e), x);
}

}  // namespace

// A rate below 1 becomes 1, because Start divides by it.
AudioMixer::AudioMixer(int outputRate) : outputRate_(outputRate > 0 ? outputRate : 1) {}

AudioMixer::VoiceId AudioMixer::Start(std::shared_ptr<const SampleBuffer> clip, float scale,
                                      bool loop, uint32_t group, float groupGain) {
  assert(clip && clip->Frames() > 0 && (clip->channels == 1 || clip->channels == 2) &&
         clip->sampleRate > 0 && "a voice plays a clip of at least one mono or stereo frame");
  Voice v;
  // A 24000 Hz clip at an output rate of 48000 gets a step of 2^31, half a clip frame.
  v.step = (static_cast<uint64_t>(clip->sampleRate) << kFractionBits) /
           static_cast<uint64_t>(outputRate_);
  // StepsTo and SkipVoice divide by the step, so it must not be 0.
  v.step = std::max<uint64_t>(v.step, 1);
  // Whole frames have 32 bits here, so a clip needs fewer than 2^32 of them.
  v.end = static_cast<uint64_t>(clip->Frames()) << kFractionBits;
  // Counted exactly rather than from the rounded step, so a length in seconds is a
  // length in output frames.
  v.remaining = (static_cast<uint64_t>(clip->Frames()) * static_cast<uint64_t>(outputRate_) +
                 static_cast<uint64_t>(clip->sampleRate) - 1) /
                static_cast<uint64_t>(clip->sampleRate);
  // Moved only now, since the lines above still read the clip.
  v.clip = std::move(clip);
  v.scale = std::max(scale, 0.0f);
  v.groupGain = std::max(groupGain, 0.0f);
  v.loop = loop;
  v.group = group;
  v.id = nextId_++;
  // The id wraps around after 2^32 starts; 0 is passed over because it means no voice.
  if (nextId_ == kNoVoice) ++nextId_;
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

void AudioMixer::Stop(VoiceId voice) {
  std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void AudioMixer::StopGroup(uint32_t group) {
  std::erase_if(voices_, [group](const Voice& v) { return v.group == group; });
}

// Reaches only voices already playing; a later Start in the group brings its own groupGain.
void AudioMixer::SetGroupGain(uint32_t group, float gain) {
  gain = std::max(gain, 0.0f);
  for (Voice& v : voices_)
    if (v.group == group) v.groupGain = gain;
}

void AudioMixer::SetLoop(VoiceId voice, bool loop) {
  for (Voice& v : voices_)
    if (v.id == voice && v.loop != loop) {
      v.loop = loop;
      // A looping voice does not count `remaining` down, so it is worked out afresh and the voice
      // finishes its current pass. A mix may have left the position past the end by less than one
      // step; that gives 0, and the voice ends at the next Mix or Skip.
      if (!loop) v.remaining = StepsTo(v.position, v.end, v.step);
    }
}

bool AudioMixer::IsPlaying(VoiceId voice) const {
  return voice != kNoVoice && std::any_of(voices_.begin(), voices_.end(),
                                          [voice](const Voice& v) { return v.id == voice; });
}

size_t AudioMixer::GroupVoices(uint32_t group) const {
  return static_cast<size_t>(std::count_if(voices_.begin(), voices_.end(),
                                           [group](const Voice& v) { return v.group == group; }));
}

// Works in runs, each ending at the block's end, the voice's end, the clip's last frame or the
// clip's end, whichever comes first, so the inner loops need no such tests.
bool AudioMixer::MixVoice(Voice& v, float* out, size_t frames) {
  const SampleBuffer& clip = *v.clip;
  const float* s = clip.samples.data();
  const uint64_t last = v.end - (uint64_t{1} << kFractionBits);  // position of the last frame
  const float gain = v.scale * v.groupGain;
  const bool stereo = clip.channels == 2;
  const size_t channels = stereo ? 2 : 1;
  size_t done = 0;
  while (done < frames) {
    if (!v.loop && v.remaining == 0) return false;
    // The step is rounded down, so a voice that does not loop stays short of the end.
    if (v.position >= v.end) v.position %= v.end;
    float* o = out + 2 * done;
    const uint64_t room = v.loop ? frames - done : std::min<uint64_t>(frames - done, v.remaining);
    if (v.position < last) {
      // Every frame of this run has a following frame to interpolate towards.
      const size_t run =
          static_cast<size_t>(std::min<uint64_t>(room, StepsTo(v.position, last, v.step)));
      if (v.step == (uint64_t{1} << kFractionBits) && static_cast<uint32_t>(v.position) == 0) {
        const float* from = s + (v.position >> kFractionBits) * channels;
        stereo ? Copy<2>(from, gain, o, run) : Copy<1>(from, gain, o, run);
        // Copy does not know the position, so it is moved here; Interpolate moves it itself.
        v.position += v.step * run;
      } else {
        stereo ? Interpolate<2>(s, v.position, v.step, gain, o, run)
               : Interpolate<1>(s, v.position, v.step, gain, o, run);
      }
      done += run;
      if (!v.loop) v.remaining -= run;
      continue;
    }
    // Between the last frame and the end: towards the first frame when looping, else
    // towards silence.
    const size_t run =
        static_cast<size_t>(std::min<uint64_t>(room, StepsTo(v.position, v.end, v.step)));
    // Every position of this run lies within the last frame, so one index serves the whole run and
    // only the fraction changes.
    const size_t li = (v.position >> kFractionBits) * channels;
    for (size_t k = 0; k < run; ++k) {
      const float f = static_cast<float>(static_cast<uint32_t>(v.position)) * kFractionScale;
      for (int c = 0; c < 2; ++c) {
        const size_t ch = stereo ? static_cast<size_t>(c) : 0;
        const float a = s[li + ch];
        const float b = v.loop ? s[ch] : 0.0f;
        o[2 * k + static_cast<size_t>(c)] += (a + (b - a) * f) * gain;
      }
      v.position += v.step;
    }
    done += run;
    if (!v.loop) v.remaining -= run;
  }
  // A voice whose last frame falls on the block's end is finished now, not at the next Mix;
  // SkipVoice decides the same with its `>=`.
  return v.loop || v.remaining > 0;
}

bool AudioMixer::SkipVoice(Voice& v, uint64_t frames) {
  if (!v.loop) {
    if (frames >= v.remaining) return false;
    v.remaining -= frames;
    // With fewer than `remaining` steps taken, the position stays short of the end.
    v.position += v.step * frames;
    return true;
  }
  // In pieces small enough that step * piece cannot overflow.
  const uint64_t piece = std::numeric_limits<uint64_t>::max() / 2 / v.step;
  while (frames > 0) {
    const uint64_t n = std::min(frames, piece);
    // The remainder drops full plays: in a 10-frame clip, frame 8 moved on by 5 frames lands on
    // frame 3.
    v.position = (v.position + v.step * n) % v.end;
    frames -= n;
  }
  return true;
}

void AudioMixer::Mix(std::span<float> out) {
  assert(out.size() % 2 == 0 && "the mix is interleaved stereo");
  std::fill(out.begin(), out.end(), 0.0f);
  const size_t frames = out.size() / 2;
  // The predicate does the mixing as well as reporting the end, so it has to run exactly once for
  // each voice.
  std::erase_if(voices_, [&](Voice& v) { return !MixVoice(v, out.data(), frames); });
  // Limiting waits for the full sum; voices limited one by one could still add up to more than 1.
  for (float& x : out) x = Limit(x);
}

void AudioMixer::Skip(uint64_t frames) {
  std::erase_if(voices_, [&](Voice& v) { return !SkipVoice(v, frames); });
}

}  // namespace tarn
