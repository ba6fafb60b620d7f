/*
 * Owns the clips, the mixer and an optional output device, and moves sound on once per frame from
 * a draw-stage hook. Advance copies each source's gain and loop flag to its voices and turns the
 * elapsed time into whole frames. Without a device those frames are skipped; with one, Feed mixes
 * what the device's queue has room for and skips the rest. Either way the voices move by the same
 * number of frames, so sounds end on time whether heard or not.
 */
#include "platform/audio/AudioService.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/WavDecoder.h"
#include "platform/audio/internal/SdlAudioOutput.h"
#include "platform/content/Content.h"
#include "platform/core/Engine.h"

namespace tarn {

namespace {
// Mixed and queued in pieces of this many frames, so the buffer stays small.
constexpr size_t kPieceFrames = 1024;
}  // namespace

AudioService::AudioService(Engine& engine) : engine_(engine) {
  // The service lives as long as the engine, which owns the hook.
  engine_.AddStageHook(FrameStage::Draw, [this] {
    // Unscaled time, so sound keeps its pace when the game's time scale changes.
    Advance(static_cast<double>(engine_.Time().UnscaledDeltaTime()));
  });
}

AudioService::~AudioService() {
  CloseDevice();
  // Failed entries hold no clip. The others are released while they still exist, since the
  // containers owning them are destroyed only after this body.
  for (auto& [ref, entry] : files_)
    if (entry.clip) engine_.Handles().Release(*entry.clip);
  for (auto& clip : made_) engine_.Handles().Release(*clip);
}

// --------------------------------------------------------------------------- clips

AudioClip& AudioService::Adopt(AudioClip& clip) {
  engine_.Handles().Register(clip);
  return clip;
}

// Both outcomes are remembered per reference, so a file is tried once. Problems reach `found` only
// on that first try; later requests for a failed clip just get null.
AudioClip* AudioService::Clip(const std::string& ref, const Content& content, ProblemList& found) {
  if (auto it = files_.find(ref); it != files_.end())
    return it->second.failed ? nullptr : it->second.clip.get();
  ClipEntry& entry = files_[ref];
  ProblemList local;
  const std::string file = content.DisplayName(ref);
  std::string bytes;
  SampleBuffer buffer;
  if (!ref.starts_with("audio/") || !ref.ends_with(".wav")) {
    local.push_back({file, "", "an audio clip is a file \"audio/NAME.wav\""});
  } else if (content.ReadText(ref, bytes, local) &&
             WavDecoder::Decode(bytes, file, buffer, local)) {
    entry.clip = std::make_unique<AudioClip>(ref, std::move(buffer));
    return &Adopt(*entry.clip);
  }
  entry.failed = true;
  found.insert(found.end(), local.begin(), local.end());
  return nullptr;
}

AudioClip& AudioService::CreateClip(std::string name, SampleBuffer buffer) {
  // Not entered in files_, so Clip does not find it by name and two made clips may share one.
  made_.push_back(std::make_unique<AudioClip>(std::move(name), std::move(buffer)));
  return Adopt(*made_.back());
}

// -------------------------------------------------------------------------- device

bool AudioService::OpenDevice(std::string* why) {
  if (DeviceOpen()) return true;
  auto device = std::make_unique<internal::SdlAudioOutput>();
  std::string error;
  if (!device->Open(kOutputRate, error)) {
    if (why != nullptr) *why = "no audio device could be opened (" + error + ")";
    return false;
  }
  // Kept only once it is open, so a failed attempt leaves device_ as it was.
  device_ = std::move(device);
  pendingFrames_ = 0.0;
  return true;
}

void AudioService::CloseDevice() {
  device_.reset();
}

bool AudioService::DeviceOpen() const {
  return device_ && device_->IsOpen();
}

// -------------------------------------------------------------------------- mixing

void AudioService::Add(AudioSource& source) {
  // 0 means no group yet; a source added again keeps its group, and with it the hold on voices
  // started there.
  if (source.group_ == 0) source.group_ = NewGroup();
  sources_.emplace_back(&source);
}

void AudioService::Remove(AudioSource& source) {
  // Handles whose source no longer exists are dropped along the way.
  std::erase_if(sources_,
                [&source](const Handle<AudioSource>& h) { return h.Get() == &source || !h.Get(); });
}

void AudioService::Advance(double seconds) {
  // Zero, negative, NaN and infinite times change nothing, not even the voices' gains.
  if (!(seconds > 0.0) || !std::isfinite(seconds)) return;
  // Fields may have been written directly (the debug panel does), so the voices take the
  // sources' state each frame rather than from the setters.
  for (const auto& handle : sources_)
    if (const AudioSource* source = handle.Get()) {
      mixer_.SetGroupGain(source->group_, source->Gain());
      mixer_.SetLoop(source->own_, source->loop_);
    }
  // The part of a frame left over is carried to the next call, or sound would slowly fall behind:
  // at 44100 Hz, 0.0125 s is 551.25 frames, so 551 play now and 0.25 waits.
  pendingFrames_ += seconds * mixer_.OutputRate();
  const double whole = std::floor(pendingFrames_);
  pendingFrames_ -= whole;
  // Beyond 2^53 frames (some 6,000 years of sound) a double would lose frames anyway.
  const auto frames = static_cast<uint64_t>(std::min(whole, 9.0e15));
  if (frames == 0) return;
  if (!DeviceOpen()) {
    mixer_.Skip(frames);
    return;
  }
  Feed(frames);
}

void AudioService::Feed(uint64_t frames) {
  std::string error;
  size_t queued = device_->QueuedFrames();
  // A queue that has run low is first filled with silence up to the low mark, which gives the
  // device a lead over the frames mixed next. The factor 2 is for two samples per frame.
  if (queued < static_cast<size_t>(kQueueLow)) {
    buffer_.assign(2 * (static_cast<size_t>(kQueueLow) - queued), 0.0f);
    device_->Queue(buffer_, error);
    queued = kQueueLow;
  }
  // The high mark bounds how far the sound heard can lag behind the game. With room for 300 of 500
  // frames, 300 are mixed and 200 dropped.
  const uint64_t room =
      queued >= static_cast<size_t>(kQueueHigh) ? 0 : static_cast<uint64_t>(kQueueHigh) - queued;
  uint64_t mixed = std::min(frames, room);
  const uint64_t dropped = frames - mixed;
  while (mixed > 0) {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(mixed, kPieceFrames));
    buffer_.resize(2 * n);
    mixer_.Mix(buffer_);
    if (!device_->Queue(buffer_, error)) {
      // A device that stops taking sound is given up like one that never opened.
      deviceFailure_ = "the audio device failed (" + error + ")";
      CloseDevice();
      // Mix has already moved the voices past the piece that failed, though `mixed` still counts
      // it. With 1500 to mix, 200 dropped and the first piece of 1024 failing, 476 + 200 frames
      // are left to skip.
      mixer_.Skip(mixed - n + dropped);
      return;
    }
    mixed -= n;
  }
  // Frames that found no room are never heard, but the voices still have to pass them to stay
  // level with the game's time.
  mixer_.Skip(dropped);
}

}  // namespace tarn
