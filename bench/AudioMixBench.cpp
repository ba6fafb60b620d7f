// Mixing 32 voices at 48 kHz, one second of sound per iteration, against a loop that
// only sums the same number of same-rate voices. "realtime" is seconds of sound mixed
// per second of wall time (the goal is 200 or more).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "platform/audio/AudioMixer.h"

namespace tarn::bench {
namespace {

constexpr int kVoices = 32;
constexpr int kRate = 48000;
// Mixed in pieces of 20 ms, so that an iteration is exactly one second.
constexpr size_t kPiece = 960;

std::shared_ptr<const SampleBuffer> Tone(int channels, int rate, double seconds, double hz) {
  auto b = std::make_shared<SampleBuffer>();
  b->channels = channels;
  b->sampleRate = rate;
  const auto frames = static_cast<size_t>(seconds * rate);
  b->samples.resize(frames * static_cast<size_t>(channels));
  for (size_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      b->samples[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] =
          0.5f *
          static_cast<float>(std::sin(6.283185307 * hz * (c + 1) * static_cast<double>(i) / rate));
  return b;
}

void Report(benchmark::State& state, uint64_t allocationsBefore) {
  ReportAllocations(state, AllocationCount() - allocationsBefore);
  state.counters["realtime"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Plain sum: every voice a mono 48 kHz buffer, added at its gain to both sides.
void BM_AudioMixBaseline(benchmark::State& state) {
  std::vector<std::shared_ptr<const SampleBuffer>> clips;
  for (int v = 0; v < kVoices; ++v) clips.push_back(Tone(1, kRate, 1.5, 220.0 + 37.0 * v));
  std::vector<size_t> positions(kVoices);
  std::vector<float> out(2 * kPiece);
  const uint64_t allocations = AllocationCount();
  for (auto _ : state) {
    for (size_t done = 0; done < static_cast<size_t>(kRate); done += kPiece) {
      std::fill(out.begin(), out.end(), 0.0f);
      for (int v = 0; v < kVoices; ++v) {
        const float* s = clips[static_cast<size_t>(v)]->samples.data();
        const size_t frames = clips[static_cast<size_t>(v)]->Frames();
        size_t& p = positions[static_cast<size_t>(v)];
        for (size_t k = 0; k < kPiece;) {
          const size_t n = std::min(kPiece - k, frames - p);
          for (size_t j = 0; j < n; ++j) {
            const float x = s[p + j] * 0.25f;
            out[2 * (k + j)] += x;
            out[2 * (k + j) + 1] += x;
          }
          k += n;
          p = p + n == frames ? 0 : p + n;
        }
      }
      benchmark::DoNotOptimize(out.data());
      benchmark::ClobberMemory();
    }
  }
  Report(state, allocations);
}
BENCHMARK(BM_AudioMixBaseline)->Unit(benchmark::kMillisecond);

// Times one second of output a repetition, in pieces as the device takes them.
void MixSeconds(benchmark::State& state, AudioMixer& mixer) {
  std::vector<float> out(2 * kPiece);
  const uint64_t allocations = AllocationCount();
  for (auto _ : state) {
    for (size_t done = 0; done < static_cast<size_t>(kRate); done += kPiece) {
      mixer.Mix(out);
      benchmark::DoNotOptimize(out.data());
    }
  }
  Report(state, allocations);
}

// The mixer with the same 32 same-rate mono voices (the baseline's work plus the limiter).
void BM_AudioMixSameRate(benchmark::State& state) {
  AudioMixer mixer(kRate);
  for (int v = 0; v < kVoices; ++v) mixer.Start(Tone(1, kRate, 1.5, 220.0 + 37.0 * v), 0.25f, true);
  MixSeconds(state, mixer);
}
BENCHMARK(BM_AudioMixSameRate)->Unit(benchmark::kMillisecond);

// What a game plays: clips at 22,050, 44,100 and 48,000 Hz, mono and stereo, resampled.
void BM_AudioMix(benchmark::State& state) {
  AudioMixer mixer(kRate);
  const int rates[] = {22050, 44100, 48000, 32000};
  for (int v = 0; v < kVoices; ++v)
    mixer.Start(Tone(1 + v % 2, rates[v % 4], 1.5, 220.0 + 37.0 * v), 0.25f, true);
  MixSeconds(state, mixer);
}
BENCHMARK(BM_AudioMix)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarn::bench
