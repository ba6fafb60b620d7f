#include "platform/audio/AudioClip.h"

#include <cassert>
#include <filesystem>

#include "platform/core/KindBuilder.h"

namespace tarn {

// No authored fields: a clip comes from its file. Not default-constructible, so no
// scene or data file can make an empty one.
TARN_DEFINE_ABSTRACT_KIND(AudioClip) {}

AudioClip::AudioClip(std::string file, SampleBuffer buffer)
    : file_(std::move(file)),
      name_(std::filesystem::path(file_).stem().string()),
      buffer_(std::make_shared<const SampleBuffer>(std::move(buffer))) {
  assert(buffer_->Frames() > 0 && (buffer_->channels == 1 || buffer_->channels == 2) &&
         buffer_->sampleRate > 0 && "a clip holds at least one frame of mono or stereo sound");
}

}  // namespace tarn
