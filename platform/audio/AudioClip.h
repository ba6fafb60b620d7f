#pragma once
// AudioClip: a sound that sources play, read from "audio/NAME.wav" in the content
// folder (WavDecoder) or made by code. Clips belong to the engine's AudioService and
// live as long as it does; each file is loaded once per engine.

#include <memory>
#include <string>

#include "platform/audio/SampleBuffer.h"
#include "platform/core/Kind.h"

namespace tarn {

class AudioClip final : public Object {
  TARN_KIND(AudioClip, Object)

 public:
  /// `file` is the authored reference ("audio/Hit.wav"), or a name for a clip made by
  /// code. `buffer` must hold at least one frame.
  AudioClip(std::string file, SampleBuffer buffer);

  /// The file name without folder and extension ("Hit"); the trace shows this.
  const std::string& Name() const { return name_; }
  /// The reference it was loaded from ("audio/Hit.wav").
  const std::string& File() const { return file_; }
  /// Seconds of sound at its own rate.
  float Length() const { return static_cast<float>(buffer_->Seconds()); }
  /// Frames of sound (one sample per channel each).
  size_t Samples() const { return buffer_->Frames(); }
  int Channels() const { return buffer_->channels; }
  /// Frames per second.
  int Frequency() const { return buffer_->sampleRate; }
  /// The samples, shared with the voices playing them.
  const std::shared_ptr<const SampleBuffer>& Buffer() const { return buffer_; }

  std::string DebugName() const override { return file_; }

 private:
  std::string file_;
  std::string name_;
  std::shared_ptr<const SampleBuffer> buffer_;
};

}  // namespace tarn
