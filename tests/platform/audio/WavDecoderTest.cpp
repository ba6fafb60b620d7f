/*
 * Feeds byte strings built in memory to WavDecoder and checks either the sample buffer or the
 * problem that comes back. One table pairs good files with the channels, rate and samples
 * expected; another pairs bad files with a part of the message expected and checks that the buffer
 * stays as it was. Both go through Decode, which fixes the file name, so cases differ in their
 * bytes alone. The last test cuts a good file at every shorter length, since no prefix of it may
 * pass.
 */
#include "platform/audio/WavDecoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/platform/audio/WavBytes.h"

namespace tarn::test {
namespace {

// The bad-file test compares problems[0].file with this same path, so the two literals have to
// change together.
bool Decode(const std::string& bytes, SampleBuffer& out, ProblemList& problems) {
  return WavDecoder::Decode(bytes, "content/audio/T.wav", out, problems);
}

TEST(WavDecoderTest, ReadsIntegerAndFloatSamplesOfEitherLayout) {
  struct Case {
    const char* name;
    std::string bytes;
    int channels;
    int rate;
    std::vector<float> samples;
  };
  // FmtBody gives 16 bytes; the extension size 22, 32 valid bits, a channel mask of 4, the tag 3
  // and 14 filler bytes add 24, which makes the 40.
  const std::string extensibleFloat = [] {
    // 40-byte extensible form whose sub-format starts with the float tag.
    std::string body = FmtBody(0xFFFE, 1, 44100, 32) + Le(22, 2) + Le(32, 2) + Le(4, 4) + Le(3, 2) +
                       std::string(14, '\x01');
    return Riff(Chunk("fmt ", body) + Chunk("data", Float32({0.25f, -0.5f})));
  }();
  // Integer samples are expected as value / 32768, so 16384 gives 0.5 and -32768 gives exactly -1,
  // while 32767 stays just below 1. Float samples come through unchanged from -1 to 1 and are
  // clipped beyond: 1.5 gives 1 and -3 gives -1.
  const Case cases[] = {
      {"16-bit mono",
       Wav16(1, 22050, {0, 16384, -32768, 32767}),
       1,
       22050,
       {0.0f, 0.5f, -1.0f, 32767.0f / 32768.0f}},
      {"16-bit stereo",
       Wav16(2, 48000, {100, -100, 8192, -8192}),
       2,
       48000,
       {100.0f / 32768, -100.0f / 32768, 0.25f, -0.25f}},
      {"float mono", WavFloat(1, 8000, {0.125f, -0.75f}), 1, 8000, {0.125f, -0.75f}},
      {"float stereo, beyond 1 clipped",
       WavFloat(2, 96000, {1.5f, -3.0f, 0.5f, 1.0f}),
       2,
       96000,
       {1.0f, -1.0f, 0.5f, 1.0f}},
      {"extensible float", extensibleFloat, 1, 44100, {0.25f, -0.5f}},
      // A list chunk of odd length with its pad byte, and a RIFF size that is wrong.
      {"odd chunk skipped",
       "RIFF" + Le(4, 4) + "WAVE" + Chunk("LIST", "abc") + Chunk("fmt ", FmtBody(1, 1, 16000, 16)) +
           Chunk("data", Pcm16({-16384})),
       1,
       16000,
       {-0.5f}},
      // The same without the pad byte, as some writers leave it.
      {"odd chunk unpadded",
       Riff("LIST" + Le(3, 4) + "abc" + Chunk("fmt ", FmtBody(1, 1, 16000, 16)) +
            Chunk("data", Pcm16({-16384}))),
       1,
       16000,
       {-0.5f}},
      // The RIFF size is not relied on, and chunks after the data are read past too.
      {"chunk after the data",
       "RIFF" + Le(0xFFFFFFFF, 4) + "WAVE" + Chunk("fmt ", FmtBody(1, 1, 16000, 16)) +
           Chunk("data", Pcm16({-16384})) + Chunk("LIST", "abcd"),
       1,
       16000,
       {-0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SampleBuffer out;
    ProblemList problems;
    // The streamed text is evaluated on failure alone, so front() is not called on the empty list
    // of a good decode.
    ASSERT_TRUE(Decode(c.bytes, out, problems)) << problems.front().ToString();
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(out.channels, c.channels);
    EXPECT_EQ(out.sampleRate, c.rate);
    // The sizes must agree before the loop indexes both vectors by one count.
    ASSERT_EQ(out.samples.size(), c.samples.size());
    for (size_t i = 0; i < c.samples.size(); ++i) EXPECT_FLOAT_EQ(out.samples[i], c.samples[i]);
  }
}

TEST(WavDecoderTest, LengthIsFramesOverRate) {
  SampleBuffer out;
  ProblemList problems;
  // 4000 samples in 2 channels are 2000 frames, and 2000 / 8000 is 0.25 s; counting samples
  // instead of frames would give 0.5 s.
  ASSERT_TRUE(Decode(Wav16(2, 8000, std::vector<int16_t>(2 * 2000)), out, problems));
  EXPECT_EQ(out.Frames(), 2000u);
  EXPECT_DOUBLE_EQ(out.Seconds(), 0.25);
}

TEST(WavDecoderTest, BadFilesNameTheFileAndWhatIsWrong) {
  const std::string fmt16 = Chunk("fmt ", FmtBody(1, 1, 22050, 16));
  const std::string data = Chunk("data", Pcm16({1, 2}));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;  // a part of the one problem
  };
  // The second data chunk sits at byte 48 because 12 bytes of RIFF header, 24 of fmt16 and 12 of
  // the first data chunk come before it. "no channels" passes its block align of 2 itself, as the
  // computed one would be 0. In "half a frame", 2 channels of 16 bits make frames of 4 bytes and
  // the body has 2.
  const Case cases[] = {
      {"empty", "", "not a WAVE file"},
      {"another RIFF form", "RIFF" + Le(4, 4) + "AVI " + fmt16, "not a WAVE file"},
      {"no fmt", Riff(data), "comes before any \"fmt \" chunk"},
      {"no data", Riff(fmt16), "no \"data\" chunk"},
      {"only other chunks", Riff(Chunk("LIST", "ab")), "no \"fmt \" chunk"},
      {"chunk cut short", Riff(fmt16 + "data" + Le(1000, 4) + "ab"),
       "claims 1000 bytes, but only 2 follow"},
      {"fmt too short", Riff(Chunk("fmt ", "abcd") + data), "needs at least 16"},
      {"two fmt chunks", Riff(fmt16 + fmt16 + data), "a second \"fmt \" chunk"},
      {"two data chunks", Riff(fmt16 + data + data), "a second \"data\" chunk at byte 48"},
      {"fmt after the data", Riff(fmt16 + data + fmt16), "a second \"fmt \" chunk"},
      {"chunk after the data cut short", Riff(fmt16 + data + "LIST" + Le(1000, 4)),
       "claims 1000 bytes, but only 0 follow"},
      {"8-bit", Riff(Chunk("fmt ", FmtBody(1, 1, 22050, 8)) + data), "8-bit integer samples"},
      {"24-bit", Riff(Chunk("fmt ", FmtBody(1, 1, 22050, 24)) + data), "24-bit integer"},
      {"64-bit float", Riff(Chunk("fmt ", FmtBody(3, 1, 22050, 64)) + data), "64-bit float"},
      {"compressed", Riff(Chunk("fmt ", FmtBody(2, 1, 22050, 4)) + data), "format 2 is not read"},
      {"extensible too short", Riff(Chunk("fmt ", FmtBody(0xFFFE, 1, 22050, 16)) + data),
       "it needs 40"},
      {"no channels", Riff(Chunk("fmt ", FmtBody(1, 0, 22050, 16, 2)) + data), "0 channels"},
      {"six channels", Riff(Chunk("fmt ", FmtBody(1, 6, 22050, 16)) + data), "6 channels"},
      {"rate too low", Riff(Chunk("fmt ", FmtBody(1, 1, 4000, 16)) + data), "a rate of 4000"},
      {"rate too high", Riff(Chunk("fmt ", FmtBody(1, 1, 384000, 16)) + data), "a rate of 384000"},
      {"block align", Riff(Chunk("fmt ", FmtBody(1, 2, 22050, 16, 2)) + data), "block align 2"},
      {"no samples", Riff(fmt16 + Chunk("data", "")), "holds no samples"},
      {"half a frame", Riff(Chunk("fmt ", FmtBody(1, 2, 22050, 16)) + Chunk("data", Pcm16({1}))),
       "not a whole number of 4-byte frames"},
      {"NaN sample", WavFloat(1, 8000, {0.5f, nan}), "sample 1 is not a finite number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SampleBuffer out;
    // Starting with a sample makes a decode that clears the buffer as visible below as one that
    // overwrites it.
    out.samples = {0.5f};
    ProblemList problems;
    EXPECT_FALSE(Decode(c.bytes, out, problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].file, "content/audio/T.wav");
    EXPECT_NE(problems[0].message.find(c.message), std::string::npos) << problems[0].message;
    EXPECT_EQ(out.samples, std::vector<float>{0.5f}) << "a failed decode leaves the buffer alone";
  }
}

TEST(WavDecoderTest, EveryCutOfAGoodFileIsAProblem) {
  // 12 bytes of header, 12 of padded LIST chunk, 24 of format and 20 of data make 68. The data
  // body is even, so the last byte belongs to a sample; a pad byte there could be missing without
  // making the file bad.
  const std::string good = Riff(Chunk("LIST", "xyz") + Chunk("fmt ", FmtBody(1, 2, 22050, 16)) +
                                Chunk("data", Pcm16({1, 2, 3, 4, 5, 6})));
  for (size_t n = 0; n < good.size(); ++n) {
    SampleBuffer out;
    ProblemList problems;
    const bool ok = Decode(good.substr(0, n), out, problems);
    // Success and an empty problem list must go together, so a failure that reports nothing is
    // caught too.
    EXPECT_EQ(ok, problems.empty()) << n;
    EXPECT_FALSE(ok) << "a cut file is never read whole: " << n;
  }
}

}  // namespace
}  // namespace tarn::test
