// Fuzz target "wav": the input is the bytes of a sound file. What decodes must hold a
// whole number of finite frames within -1 to 1, and plays through the mixer (looping and
// not) until it ends or for a while; what does not must say why.

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/WavDecoder.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto buffer = std::make_shared<tarn::SampleBuffer>();
  tarn::ProblemList problems;
  if (!tarn::WavDecoder::Decode(tarn::fuzz::AsText(data, size), "fuzz.wav", *buffer, problems)) {
    if (problems.empty() || problems.front().message.empty()) std::abort();
    return 0;
  }
  if (!problems.empty() || buffer->Frames() == 0 ||
      buffer->samples.size() % static_cast<size_t>(buffer->channels) != 0)
    std::abort();
  for (float s : buffer->samples)
    if (!std::isfinite(s) || s < -1.0f || s > 1.0f) std::abort();
  tarn::AudioMixer mixer(48000);
  const auto once = mixer.Start(buffer, 1.0f, false);
  mixer.Start(buffer, 2.0f, true);
  std::vector<float> out(2 * 512);
  for (int piece = 0; piece < 64 && mixer.IsPlaying(once); ++piece) {
    mixer.Mix(out);
    for (float x : out)
      if (!std::isfinite(x) || std::fabs(x) > 1.0f) std::abort();
  }
  mixer.Skip(1u << 20);
  return 0;
}
