#pragma once
// WavDecoder: RIFF WAVE bytes to samples. Reads 16-bit integer PCM and 32-bit float PCM
// (format tags 1 and 3, or the extensible form of either), mono or stereo, at 8,000 to
// 192,000 frames per second. Chunks other than "fmt " and "data" are skipped. Float
// samples beyond -1 to 1 are clipped to it; a sample that is not a finite number is a
// problem. Every problem names the file and what is wrong; nothing about the input can
// make it crash, so it is fed to the fuzzer as it stands.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/audio/SampleBuffer.h"
#include "platform/content/Problem.h"

namespace tarn {

class WavDecoder {
 public:
  static constexpr int kMinRate = 8000;
  static constexpr int kMaxRate = 192000;

  /// Decodes `bytes` (the whole file) into `out`. False, with problems for `file`
  /// added to `problems` and `out` left alone, when the bytes are no WAVE file we read.
  static bool Decode(std::string_view bytes, const std::string& file, SampleBuffer& out,
                     ProblemList& problems);
};

}  // namespace tarn
