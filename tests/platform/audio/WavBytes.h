#pragma once
// WavBytes: the bytes of a WAVE file built from a few parameters, for the audio tests.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace tarn::test {

/// A RIFF chunk: id, little-endian size, body and the pad byte of an odd body.
inline std::string Chunk(const std::string& id, const std::string& body) {
  std::string out = id;
  const auto n = static_cast<uint32_t>(body.size());
  for (int i = 0; i < 4; ++i) out += static_cast<char>((n >> (8 * i)) & 0xFF);
  out += body;
  if (body.size() % 2 != 0) out += '\0';
  return out;
}

inline std::string Le(uint32_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}

/// A "fmt " chunk body of 16 bytes.
inline std::string FmtBody(int tag, int channels, int rate, int bits, int blockAlign = -1) {
  if (blockAlign < 0) blockAlign = channels * bits / 8;
  return Le(static_cast<uint32_t>(tag), 2) + Le(static_cast<uint32_t>(channels), 2) +
         Le(static_cast<uint32_t>(rate), 4) + Le(static_cast<uint32_t>(rate * blockAlign), 4) +
         Le(static_cast<uint32_t>(blockAlign), 2) + Le(static_cast<uint32_t>(bits), 2);
}

inline std::string Pcm16(const std::vector<int16_t>& samples) {
  std::string out;
  for (int16_t s : samples) out += Le(static_cast<uint16_t>(s), 2);
  return out;
}

inline std::string Float32(const std::vector<float>& samples) {
  std::string out;
  for (float s : samples) {
    uint32_t bits;
    std::memcpy(&bits, &s, sizeof bits);
    out += Le(bits, 4);
  }
  return out;
}

/// "RIFF" size "WAVE" and the chunks as given.
inline std::string Riff(const std::string& chunks) {
  return "RIFF" + Le(static_cast<uint32_t>(4 + chunks.size()), 4) + "WAVE" + chunks;
}

/// A whole 16-bit PCM file.
inline std::string Wav16(int channels, int rate, const std::vector<int16_t>& samples) {
  return Riff(Chunk("fmt ", FmtBody(1, channels, rate, 16)) + Chunk("data", Pcm16(samples)));
}

/// A whole 32-bit float file.
inline std::string WavFloat(int channels, int rate, const std::vector<float>& samples) {
  return Riff(Chunk("fmt ", FmtBody(3, channels, rate, 32)) + Chunk("data", Float32(samples)));
}

}  // namespace tarn::test
