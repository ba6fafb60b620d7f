#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "tests/support/SceneFixture.h"

namespace tarn::test {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class AudioDeviceTest : public SceneFixture {
 protected:
  AudioSource& PlayTone(double seconds) {
    SampleBuffer b;
    b.sampleRate = AudioService::kOutputRate;
    b.samples.assign(static_cast<size_t>(seconds * b.sampleRate + 0.5), 0.25f);
    GameObject& o = Make("Speaker");
    auto& s = o.AddComponent<AudioSource>();
    s.SetClip(&engine.Audio().CreateClip("Tone", std::move(b)));
    s.Play();
    return s;
  }

  int DeviceLines() const {
    int n = 0;
    for (const LogEntry& e : log.Entries())
      n += e.message.find("audio device") != std::string::npos ? 1 : 0;
    return n;
  }
};

// The reason goes to the caller, not to the game's log: the log reaches the trace, which
// must be the same on a machine with a sound card and on one without.
TEST_F(AudioDeviceTest, NoDeviceIsToldToTheCallerAndTheGameGoesOnSilently) {
  const ScopedEnv driver("SDL_AUDIODRIVER", "tarn-no-such-driver");
  std::string why;
  EXPECT_FALSE(engine.Audio().OpenDevice(&why));
  EXPECT_NE(why.find("no audio device could be opened"), std::string::npos) << why;
  EXPECT_FALSE(engine.Audio().OpenDevice());
  EXPECT_FALSE(engine.Audio().DeviceOpen());
  EXPECT_EQ(DeviceLines(), 0);
  EXPECT_TRUE(log.Entries().empty());
  AudioSource& s = PlayTone(0.1);
  Step(3, 0.025f);
  EXPECT_TRUE(s.IsPlaying());
  Step(1, 0.025f);
  EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioDeviceTest, AnOpenDeviceHearsTheMixAndVoicesEndAsWithout) {
  const ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  if (!engine.Audio().OpenDevice()) GTEST_SKIP() << "this SDL has no dummy audio driver";
  EXPECT_TRUE(engine.Audio().OpenDevice()) << "opening again keeps it";
  AudioSource& s = PlayTone(0.1);
  Step(3, 0.025f);
  EXPECT_TRUE(s.IsPlaying());
  Step(1, 0.025f);
  EXPECT_FALSE(s.IsPlaying());
  // A frame far longer than the queue takes is mixed only in part, and the rest skipped.
  PlayTone(10.0);
  Step(1, 5.0f);
  EXPECT_EQ(engine.Audio().Mixer().VoiceCount(), 1u);
  Step(1, 5.0f);
  EXPECT_EQ(engine.Audio().Mixer().VoiceCount(), 0u);
  engine.Audio().CloseDevice();
  EXPECT_FALSE(engine.Audio().DeviceOpen());
  EXPECT_EQ(DeviceLines(), 0);
}

}  // namespace
}  // namespace tarn::test
