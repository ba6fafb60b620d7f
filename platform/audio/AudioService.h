#pragma once
// AudioService: the engine's sound — its clips, the mixer every AudioSource plays
// through, and the output device when the app opens one (Engine::Audio()).
//
// Time: once per frame, with the drawing (FrameStage::Draw, after the late updates),
// every voice moves on by the frame's unscaled delta, so sounds keep their pitch and
// length whatever the time scale. A sound started during a frame has played out once
// the deltas of that frame and the following ones add up to its length. Without a
// device the voices only move on; with one, what they play is mixed (AudioMixer) and
// queued to the device.
//
// The device: OpenDevice asks SDL for the default output (48,000 frames per second,
// float stereo). When none can be opened, that is logged once (debug level) and the
// game goes on silently; voices still advance and end as they would with sound.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/SampleBuffer.h"
#include "platform/content/Problem.h"
#include "platform/core/Handle.h"

namespace tarn {

class AudioClip;
class AudioSource;
class Content;
class Engine;

namespace internal {
class SdlAudioOutput;
}

class AudioService {
 public:
  /// Output frames per second.
  static constexpr int kOutputRate = 48000;
  /// Kept queued on an open device: below the low mark silence is added so that a
  /// slow frame does not starve it, above the high mark a frame's mix is dropped so
  /// that a fast one does not pile up latency (in frames).
  static constexpr int kQueueLow = 2048;
  static constexpr int kQueueHigh = 9600;

  /// Hooks itself into `engine`'s frame (see above).
  explicit AudioService(Engine& engine);
  ~AudioService();
  AudioService(const AudioService&) = delete;
  AudioService& operator=(const AudioService&) = delete;

  // -------------------------------------------------------------------- clips
  /// The clip of `ref` ("audio/NAME.wav") in `content`, loading it on first use. Null
  /// when the file cannot be read or decoded: its problems go to `found` the first
  /// time only, as for templates and data assets.
  AudioClip* Clip(const std::string& ref, const Content& content, ProblemList& found);
  /// A clip made by code (tests, generated sounds); `buffer` holds at least one frame.
  AudioClip& CreateClip(std::string name, SampleBuffer buffer);

  // ------------------------------------------------------------------- device
  /// Opens the default output device; true when it is open (also when it was). A failure
  /// says why in `why`: the caller tells the player. It is not the game's log, whose lines
  /// reach the trace, which must not depend on the machine the game runs on.
  bool OpenDevice(std::string* why = nullptr);
  void CloseDevice();
  bool DeviceOpen() const;
  /// Why an open device was given up during the run (it stopped taking sound); empty
  /// while it works. The game goes on silently.
  const std::string& DeviceFailure() const { return deviceFailure_; }

  // ------------------------------------------------------------------- mixing
  AudioMixer& Mixer() { return mixer_; }
  const AudioMixer& Mixer() const { return mixer_; }
  /// Moves every voice on by `seconds` (the frame hook calls it with the unscaled
  /// delta); not positive or not finite does nothing.
  void Advance(double seconds);

 private:
  friend class AudioSource;
  struct ClipEntry {
    std::unique_ptr<AudioClip> clip;
    bool failed = false;
  };

  void Add(AudioSource& source);
  void Remove(AudioSource& source);
  uint32_t NewGroup() { return nextGroup_++; }
  AudioClip& Adopt(AudioClip& clip);
  void Feed(uint64_t frames);

  Engine& engine_;
  AudioMixer mixer_{kOutputRate};
  std::unordered_map<std::string, ClipEntry> files_;
  std::vector<std::unique_ptr<AudioClip>> made_;
  std::vector<Handle<AudioSource>> sources_;  // enabled ones, in the order enabled
  uint32_t nextGroup_ = 1;
  double pendingFrames_ = 0.0;  // the part of a frame not yet played
  std::unique_ptr<internal::SdlAudioOutput> device_;
  std::string deviceFailure_;
  std::vector<float> buffer_;
};

}  // namespace tarn
