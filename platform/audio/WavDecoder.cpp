/*
 * Turns the bytes of a RIFF WAVE file into float samples by walking its chunks once, checking the
 * format as it is met and remembering where the sound data lies. Samples are converted only after
 * the walk has reached the end, so a fault in a later chunk still refuses the file. A small helper
 * object carries the file name and problem list through the steps; the first failure records one
 * problem and ends the decoding with the output untouched.
 */
#include "platform/audio/WavDecoder.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

namespace tarn {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint16_t Read16(const char* p) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  // Assembled from single bytes, so neither the host's byte order nor the alignment of p matters;
  // reading them as unsigned keeps a byte such as 0xFF from being sign-extended.
  return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

uint32_t Read32(const char* p) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  // Widened before shifting, because a top byte of 0x80 or more shifted by 24 would not fit a
  // signed int.
  return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
         (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
}

// Whether the four bytes at `at` can be a chunk id: ids are printable text.
bool LooksLikeId(std::string_view bytes, size_t at) {
  // Callers may ask about a position at or past the end; that counts as no id.
  if (at + 4 > bytes.size()) return false;
  for (char c : bytes.substr(at, 4))
    if (c < 32 || c >= 127) return false;
  return true;
}

// A chunk id as text for messages; bytes that are not printable show as '?'.
std::string IdText(std::string_view id) {
  std::string out;
  for (char c : id) out += (c >= 32 && c < 127) ? c : '?';
  return "\"" + out + "\"";
}

// The checked contents of a "fmt " chunk: bits is per sample of one channel, blockAlign is bytes
// per frame over all channels.
struct Format {
  uint16_t tag = 0;
  int channels = 0;
  int rate = 0;
  int bits = 0;
  int blockAlign = 0;
};

class Decoding {
 public:
  // Both arguments are held by reference and must outlive this object.
  Decoding(const std::string& file, ProblemList& problems) : file_(file), problems_(problems) {}

  // The result is false every time, so a bool function can report and leave in one return
  // statement.
  bool Fail(std::string message) {
    problems_.push_back({file_, "", std::move(message)});
    return false;
  }

  // What is wrong with the "fmt " chunk at `offset`, or nothing.
  std::optional<Format> ReadFormat(std::string_view body, size_t offset) {
    const std::string at = "the \"fmt \" chunk at byte " + std::to_string(offset);
    if (body.size() < 16) {
      Fail(at + " is " + std::to_string(body.size()) + " bytes long; it needs at least 16");
      return std::nullopt;
    }
    Format f;
    f.tag = Read16(body.data());
    f.channels = Read16(body.data() + 2);
    // Stays unsigned until its range is checked; a value above the int maximum would otherwise
    // turn negative in the messages and comparisons.
    const uint32_t rate = Read32(body.data() + 4);
    f.blockAlign = Read16(body.data() + 12);
    f.bits = Read16(body.data() + 14);
    if (f.tag == kFormatExtensible) {
      // The real format is the first two bytes of the sub-format GUID.
      if (body.size() < 40) {
        Fail(at + " says extensible format but is " + std::to_string(body.size()) +
             " bytes long; it needs 40");
        return std::nullopt;
      }
      // Replacing the tag here lets the checks below and ReadSamples treat extensible files like
      // plain ones.
      f.tag = Read16(body.data() + 24);
    }
    if (f.tag != kFormatPcm && f.tag != kFormatFloat) {
      Fail(at + ": format " + std::to_string(f.tag) +
           " is not read (16-bit integer PCM or 32-bit float PCM)");
      return std::nullopt;
    }
    if ((f.tag == kFormatPcm && f.bits != 16) || (f.tag == kFormatFloat && f.bits != 32)) {
      Fail(at + ": " + std::to_string(f.bits) + "-bit " +
           (f.tag == kFormatPcm ? "integer" : "float") +
           " samples are not read (16-bit integer PCM or 32-bit float PCM)");
      return std::nullopt;
    }
    if (f.channels != 1 && f.channels != 2) {
      Fail(at + ": " + std::to_string(f.channels) + " channels; a clip is mono or stereo");
      return std::nullopt;
    }
    if (rate < static_cast<uint32_t>(WavDecoder::kMinRate) ||
        rate > static_cast<uint32_t>(WavDecoder::kMaxRate)) {
      Fail(at + ": a rate of " + std::to_string(rate) + " frames per second is outside " +
           std::to_string(WavDecoder::kMinRate) + " to " + std::to_string(WavDecoder::kMaxRate));
      return std::nullopt;
    }
    f.rate = static_cast<int>(rate);
    // For 16-bit stereo this is 2 * 16 / 8 = 4 bytes. Requiring blockAlign to match also keeps it
    // above zero, which the remainder in ReadSamples depends on.
    const int frameBytes = f.channels * f.bits / 8;
    if (f.blockAlign != frameBytes) {
      Fail(at + ": block align " + std::to_string(f.blockAlign) + " does not fit " +
           std::to_string(f.channels) + " channels of " + std::to_string(f.bits) +
           " bits (expected " + std::to_string(frameBytes) + ")");
      return std::nullopt;
    }
    return f;
  }

  bool ReadSamples(const Format& f, std::string_view data, size_t offset, SampleBuffer& out) {
    const std::string at = "the \"data\" chunk at byte " + std::to_string(offset);
    if (data.empty()) return Fail(at + " holds no samples");
    if (data.size() % static_cast<size_t>(f.blockAlign) != 0)
      return Fail(at + " is " + std::to_string(data.size()) +
                  " bytes long, not a whole number of " + std::to_string(f.blockAlign) +
                  "-byte frames");
    // One element per sample, not per frame: 8 bytes of 16-bit stereo are 2 frames but give 4
    // floats.
    std::vector<float> samples(data.size() / static_cast<size_t>(f.bits / 8));
    if (f.tag == kFormatPcm) {
      // Dividing by 32768 maps -32768 to exactly -1 and 16384 to 0.5, while the largest value,
      // 32767, stays just below 1.
      for (size_t i = 0; i < samples.size(); ++i)
        samples[i] =
            static_cast<float>(static_cast<int16_t>(Read16(data.data() + 2 * i))) / 32768.0f;
    } else {
      for (size_t i = 0; i < samples.size(); ++i) {
        const uint32_t bits = Read32(data.data() + 4 * i);
        float v;
        std::memcpy(&v, &bits, sizeof v);
        // Must come before the clipping, which would let NaN through and turn infinity into an
        // ordinary full-scale sample.
        if (!std::isfinite(v))
          return Fail(at + ": sample " + std::to_string(i) + " is not a finite number");
        samples[i] = v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v);
      }
    }
    // Written only once every sample has been accepted, so a failure leaves the caller's buffer as
    // it was.
    out.channels = f.channels;
    out.sampleRate = f.rate;
    out.samples = std::move(samples);
    return true;
  }

 private:
  const std::string& file_;
  ProblemList& problems_;
};

}  // namespace

bool WavDecoder::Decode(std::string_view bytes, const std::string& file, SampleBuffer& out,
                        ProblemList& problems) {
  Decoding d(file, problems);
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
    return d.Fail("not a WAVE file (it does not start with \"RIFF\" ... \"WAVE\")");
  // The RIFF size is often wrong in files written by streaming tools, so the chunks are
  // read up to the end of the bytes (past the "data" chunk too); each chunk's own size
  // must fit.
  std::optional<Format> format;
  std::string_view data;
  // Zero stands for no "data" chunk yet; a real one cannot start there, as the first chunk begins
  // at byte 12. An empty chunk is therefore still told apart from an absent one.
  size_t dataAt = 0;
  size_t at = 12;
  // A chunk header takes 8 bytes; a shorter remainder at the end is ignored.
  while (at + 8 <= bytes.size()) {
    const std::string_view id = bytes.substr(at, 4);
    const uint32_t size = Read32(bytes.data() + at + 4);
    const size_t bodyAt = at + 8;
    // Compared with the bytes left rather than by adding size to bodyAt, a sum that could wrap
    // where size_t has 32 bits. The loop condition keeps the subtraction from going below zero.
    if (size > bytes.size() - bodyAt)
      return d.Fail("the " + IdText(id) + " chunk at byte " + std::to_string(at) + " claims " +
                    std::to_string(size) + " bytes, but only " +
                    std::to_string(bytes.size() - bodyAt) + " follow (the file is cut short)");
    const std::string_view body = bytes.substr(bodyAt, size);
    if (id == "fmt ") {
      if (format) return d.Fail("a second \"fmt \" chunk at byte " + std::to_string(at));
      format = d.ReadFormat(body, at);
      // ReadFormat has already recorded the problem.
      if (!format) return false;
    } else if (id == "data") {
      if (!format)
        return d.Fail("the \"data\" chunk at byte " + std::to_string(at) +
                      " comes before any \"fmt \" chunk");
      // Which of two would be the clip is anybody's guess.
      if (dataAt != 0) return d.Fail("a second \"data\" chunk at byte " + std::to_string(at));
      // Only a view into bytes; nothing is copied until ReadSamples.
      data = body;
      dataAt = at;
    }
    // Chunks are padded to an even length; some writers leave the pad byte out, which
    // shows as an id that is not text where the next one should start.
    at = bodyAt + size;
    // A 5-byte body at byte 44 ends at 49. With an id at 50 the pad byte is skipped; with one only
    // at 49 the walk stays there. If both or neither look like ids, the padded layout is assumed.
    if ((size & 1u) != 0 && (LooksLikeId(bytes, at + 1) || !LooksLikeId(bytes, at))) ++at;
  }
  if (!format) return d.Fail("no \"fmt \" chunk");
  if (dataAt == 0) return d.Fail("no \"data\" chunk");
  return d.ReadSamples(*format, data, dataAt, out);
}

}  // namespace tarn
