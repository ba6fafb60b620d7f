/*
 * Pins down the mixer's arithmetic without an engine or a device. Voices are started on an
 * AudioMixer with a clip, a gain, a loop flag, a group and sometimes a group gain, then moved on
 * either by Mix, which yields samples, or by Skip, which yields none. Both must advance a voice
 * equally, so the tests compare them frame by frame. The remaining cases cover resampling,
 * looping, group control and the limiter.
 */
#include "platform/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace tarn::test {
namespace {

// Samples are interleaved, so the clip has samples.size() / channels frames. The shared pointer
// lets several voices and mixers play one buffer.
std::shared_ptr<const SampleBuffer> Clip(int channels, int rate, std::vector<float> samples) {
  auto b = std::make_shared<SampleBuffer>();
  b->channels = channels;
  b->sampleRate = rate;
  b->samples = std::move(samples);
  return b;
}

std::vector<float> Mix(AudioMixer& mixer, size_t frames) {
  // Output is stereo, two floats per frame. The filler 123 shows that Mix overwrites the whole
  // buffer: a frame left untouched, or added to, would fail the comparisons.
  std::vector<float> out(2 * frames, 123.0f);
  mixer.Mix(out);
  return out;
}

TEST(AudioMixerTest, SameRateMonoGoesToBothSidesAtItsGain) {
  AudioMixer mixer(48000);
  // The voice gain and the group gain multiply: 0.1 * 0.5 * 0.8 = 0.04 for the first frame.
  mixer.Start(Clip(1, 48000, {0.1f, 0.2f, 0.3f}), 0.5f, false, 7, 0.8f);
  const auto out = Mix(mixer, 4);
  const float expected[] = {0.04f, 0.04f, 0.08f, 0.08f, 0.12f, 0.12f, 0.0f, 0.0f};
  for (size_t i = 0; i < 8; ++i) EXPECT_NEAR(out[i], expected[i], 1e-6f) << i;
  EXPECT_EQ(mixer.VoiceCount(), 0u) << "a three-frame clip has ended after four frames";
}

TEST(AudioMixerTest, OtherRatesAreInterpolatedAndStereoKeepsItsSides) {
  AudioMixer mixer(48000);
  // 24,000 frames per second: every second output frame falls between two clip frames.
  mixer.Start(Clip(2, 24000, {0.2f, -0.2f, 0.4f, -0.6f, 0.0f, 0.0f}), 1.0f, false, 1);
  const auto out = Mix(mixer, 6);
  // Output frame 1 lies halfway between clip frames 0 and 1: left (0.2 + 0.4) / 2 = 0.3, right
  // (-0.2 - 0.6) / 2 = -0.4.
  const float expected[] = {0.2f, -0.2f, 0.3f, -0.4f, 0.4f, -0.6f,
                            0.2f, -0.3f, 0.0f, 0.0f,  0.0f, 0.0f};
  for (size_t i = 0; i < 12; ++i) EXPECT_NEAR(out[i], expected[i], 1e-6f) << i;
}

TEST(AudioMixerTest, VoicesEndOnTheSameFrameWhetherMixedOrSkipped) {
  struct Case {
    int clipRate;
    size_t clipFrames;
    uint64_t playedFrames;  // output frames until the voice has ended
  };
  const Case cases[] = {
      {48000, 480, 480},    // same rate
      {24000, 240, 480},    // half: twice as many output frames
      {44100, 441, 480},    // 0.01 s either way
      {44100, 1000, 1089},  // 1000 * 48000 / 44100 = 1088.4: the part frame is played
      {8000, 1, 6},         // one frame of an 8 kHz clip lasts six output frames
      {192000, 1000, 250},  // a quarter
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clipRate);
    auto clip = Clip(1, c.clipRate, std::vector<float>(c.clipFrames, 0.5f));
    AudioMixer mixed(48000);
    AudioMixer skipped(48000);
    const auto a = mixed.Start(clip, 1, false, 0);
    const auto b = skipped.Start(clip, 1, false, 0);
    // One frame at a time gives the exact count.
    AudioMixer exact(48000);
    const auto e = exact.Start(clip, 1, false, 0);
    uint64_t played = 0;
    // Counts the frames up to and including the one that ends the voice, which is the reference
    // for the larger steps below.
    for (; exact.IsPlaying(e); ++played) Mix(exact, 1);
    EXPECT_EQ(played, c.playedFrames);
    // In uneven pieces, so that the boundaries fall everywhere.
    uint64_t frames = 0;
    while (mixed.IsPlaying(a)) {
      // Gives pieces of 1, 2, 4, 1, 2, 4 and so on. The formula never exceeds 7, and the last
      // piece starts before the voice ends, hence the bound played + 7 below.
      const uint64_t n = 1 + frames % 7;
      Mix(mixed, n);
      skipped.Skip(n);
      frames += n;
      EXPECT_EQ(mixed.IsPlaying(a), skipped.IsPlaying(b)) << frames;
    }
    EXPECT_GE(frames, played);
    EXPECT_LT(frames, played + 7);
    AudioMixer once(48000);
    const auto o = once.Start(clip, 1, false, 0);
    // Puts the end on an exact frame for Skip as well: for the one-frame 8 kHz clip, five frames
    // leave it playing and the sixth ends it.
    once.Skip(played - 1);
    EXPECT_TRUE(once.IsPlaying(o));
    once.Skip(1);
    EXPECT_FALSE(once.IsPlaying(o));
  }
}

TEST(AudioMixerTest, LoopingVoicesWrapAndGroupsAreGainedAndStoppedTogether) {
  AudioMixer mixer(48000);
  const auto loop = mixer.Start(Clip(1, 48000, {0.1f, 0.2f}), 1.0f, true, 3);
  mixer.Start(Clip(1, 48000, std::vector<float>(100, 0.25f)), 1.0f, false, 3);
  const auto other = mixer.Start(Clip(1, 48000, std::vector<float>(100, 0.25f)), 1.0f, false, 4);
  auto out = Mix(mixer, 5);
  // The loop alternates 0.1 and 0.2, and the two long voices add 0.25 each: 0.1 + 0.5 = 0.6, then
  // 0.2 + 0.5 = 0.7.
  const float left[] = {0.6f, 0.7f, 0.6f, 0.7f, 0.6f};
  for (size_t k = 0; k < 5; ++k) EXPECT_NEAR(out[2 * k], left[k], 1e-6f) << k;
  // Far more than the 95 frames left in the one-shot voices, so only the loop survives.
  mixer.Skip(1'000'001);
  EXPECT_TRUE(mixer.IsPlaying(loop));
  mixer.SetGroupGain(3, 0.0f);
  out = Mix(mixer, 2);
  EXPECT_EQ(out[0], 0.0f) << "group 3 is silent and the other voice has ended";
  EXPECT_FALSE(mixer.IsPlaying(other));
  // A gain of zero silences a voice but doesn't end it, so it still counts until StopGroup.
  EXPECT_EQ(mixer.GroupVoices(3), 1u);
  mixer.StopGroup(3);
  EXPECT_EQ(mixer.VoiceCount(), 0u);
}

TEST(AudioMixerTest, ManyLoudVoicesStayWithinOneAndQuietOnesPassUnchanged) {
  AudioMixer mixer(48000);
  auto loud = Clip(1, 48000, {1.0f, -1.0f, 0.9f, -0.9f});
  std::vector<float> previous;
  // Each round sums 1, 2, 4 up to 64 identical voices, so the raw peak doubles while the output
  // must stay strictly below 1 and still grow.
  for (int voices = 1; voices <= 64; voices *= 2) {
    AudioMixer m(48000);
    for (int i = 0; i < voices; ++i) m.Start(loud, 1.0f, true, 0);
    const auto out = Mix(m, 4);
    for (float x : out) {
      EXPECT_TRUE(std::isfinite(x));
      EXPECT_LT(std::fabs(x), 1.0f) << voices;
    }
    // More voices are louder still, only less so: the limiter never turns them over.
    if (!previous.empty()) {
      EXPECT_GT(std::fabs(out[0]), std::fabs(previous[0]));
    }
    previous = out;
  }
  // A single voice peaking at 0.79 must come out as it went in. Index 2 below is the left side of
  // the second frame.
  mixer.Start(Clip(1, 48000, {0.3f, -0.79f}), 1.0f, false, 0);
  const auto quiet = Mix(mixer, 2);
  EXPECT_FLOAT_EQ(quiet[0], 0.3f);
  EXPECT_FLOAT_EQ(quiet[2], -0.79f);
}

}  // namespace
}  // namespace tarn::test
