/*
 * Plays generated and WAV clips through AudioSource components and checks three views of the
 * result: the voices still counted as playing, the "sound" trace records, and in one test the
 * mixed samples themselves. Time moves in two ways: most tests step whole engine frames, while the
 * mix test advances the audio service by hand and then reads the mixer. Clip lengths are chosen as
 * whole numbers of frames, so a voice's last frame can be stated exactly. The last tests drive the
 * same calls from scene JSON, where a missing clip shows up as a logged error or a load problem.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioService.h"
#include "tests/platform/audio/WavBytes.h"
#include "tests/support/ProbeComponent.h"
#include "tests/support/SceneFixture.h"

namespace tarn::test {
namespace {

// 0.025 s frames are 1,200 output frames each, so clip ends fall on frame boundaries.
constexpr float kDt = 0.025f;

class AudioSourceTest : public SceneFixture {
 protected:
  /// A clip of `seconds` at the output rate.
  AudioClip& Tone(const std::string& name, double seconds) {
    SampleBuffer b;
    b.sampleRate = AudioService::kOutputRate;
    // Adding 0.5 before the cast rounds to the nearest sample, so 0.1 s gives 4,800 samples,
    // exactly four frames of kDt. The constant level 0.25 makes a mixed sample simply 0.25 times
    // the voice's volume.
    b.samples.assign(static_cast<size_t>(seconds * b.sampleRate + 0.5), 0.25f);
    return engine.Audio().CreateClip(name, std::move(b));
  }

  // The clip may be null, for tests of a source that has none. With playOnAwake set, the closing
  // SetActive(true) is what starts the sound, so the clip has to be assigned before it.
  AudioSource& Source(AudioClip* clip, bool playOnAwake = false) {
    GameObject& o = Make("Speaker");
    // Added inactive so that playOnAwake is read as set here.
    o.SetActive(false);
    auto& s = o.AddComponent<AudioSource>();
    s.SetClip(clip);
    s.SetPlayOnAwake(playOnAwake);
    o.SetActive(true);
    return s;
  }

  /// The sound records so far as "clip volume oneShot".
  std::vector<std::string> Sounds() const {
    // Entries start with the object's name and keep the order of the trace, as in "Speaker Tone
    // 0.75 own". The volume is the record's JSON text, so silence reads "0.0", not "0".
    std::vector<std::string> out;
    for (const Json& r : TraceOf("sound")) {
      EXPECT_TRUE(r.contains("frame") && r.contains("time")) << r.dump();
      out.push_back(r.at("object").get<std::string>() + " " + r.at("clip").get<std::string>() +
                    " " + r.at("volume").dump() + " " +
                    (r.at("oneShot").get<bool>() ? "once" : "own"));
    }
    return out;
  }
};

TEST_F(AudioSourceTest, OwnClipPlaysForItsLengthOfUnscaledFrameTime) {
  AudioSource& s = Source(&Tone("Tone", 0.1));
  // At half time scale four frames are only 0.05 s of game time, so a voice that followed game
  // time would still be playing at the last check.
  engine.Time().SetTimeScale(0.5f);  // the sound keeps its length and pitch
  s.SetVolume(0.75f);
  s.Play();
  EXPECT_TRUE(s.IsPlaying());
  Step(3, kDt);
  EXPECT_TRUE(s.IsPlaying()) << "0.075 s of 0.1 s played";
  Step(1, kDt);
  EXPECT_FALSE(s.IsPlaying()) << "the fourth frame of 0.025 s played the rest";
  EXPECT_EQ(Sounds(), std::vector<std::string>{"Speaker Tone 0.75 own"});
}

TEST_F(AudioSourceTest, OneShotsOverlapLeaveTheOwnClipAloneAndEndHeadless) {
  AudioClip& own = Tone("Own", 1.0);
  AudioClip& shortClip = Tone("Short", 0.1);
  AudioClip& longClip = Tone("Long", 0.2);
  AudioSource& s = Source(&own);
  s.SetVolume(0.8f);
  s.PlayOneShot(&shortClip);
  Step(2, kDt);
  // The first Short is two frames old here, so the two copies overlap and end two frames apart.
  s.PlayOneShot(&shortClip);
  s.PlayOneShot(&longClip, 0.5f);
  EXPECT_EQ(s.PlayingVoices(), 3);
  EXPECT_EQ(s.Clip(), &own);
  std::vector<int> voices;
  // Counted from here, the first Short has two frames left, the second four and Long eight, which
  // gives the drops after steps 2, 4 and 8.
  for (int i = 0; i < 8; ++i) {
    Step(1, kDt);
    voices.push_back(s.PlayingVoices());
  }
  // The first ends 0.1 s after its start, the second 0.1 s after its own, the long one
  // 0.2 s after it.
  EXPECT_EQ(voices, (std::vector<int>{3, 2, 2, 1, 1, 1, 1, 0}));
  EXPECT_FALSE(s.IsPlaying());
  // The one-shot's scale multiplies the source's volume: 0.8 x 0.5 is traced as 0.4.
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"Speaker Short 0.8 once", "Speaker Short 0.8 once",
                                                "Speaker Long 0.4 once"}));
}

TEST_F(AudioSourceTest, PlayRestartsTheOwnClipStopEndsEverythingAndLoopsGoOn) {
  AudioSource& s = Source(&Tone("Tone", 0.1));
  AudioClip& extra = Tone("Extra", 1.0);
  s.SetLoop(true);
  s.Play();
  Step(2, kDt);
  s.Play();
  s.PlayOneShot(&extra);
  EXPECT_EQ(s.PlayingVoices(), 2) << "the own clip has one voice";
  // Twenty frames are 0.5 s, which brings the restarted 0.1 s loop back to its start. Turning loop
  // off there leaves one full length, the four frames stepped next, while Extra has played only
  // 0.6 s of its 1 s.
  Step(20, kDt);
  EXPECT_EQ(s.PlayingVoices(), 2) << "the loop is still playing after five lengths";
  s.SetLoop(false);
  Step(4, kDt);
  EXPECT_EQ(s.PlayingVoices(), 1) << "with loop off the own clip ends at its end";
  s.Play();
  s.Stop();
  EXPECT_FALSE(s.IsPlaying());
  // Three calls of Play and one of PlayOneShot; neither the loop's repeats nor Stop adds a record.
  EXPECT_EQ(Sounds().size(), 4u);
}

TEST_F(AudioSourceTest, OnlyActiveAndEnabledSourcesPlayAndLeavingStopsThem) {
  AudioClip& tone = Tone("Tone", 1.0);
  AudioSource& s = Source(&tone, true);
  EXPECT_TRUE(s.IsPlaying()) << "playOnAwake";
  s.PlayOneShot(&tone);
  s.SetEnabled(false);
  EXPECT_FALSE(s.IsPlaying());
  s.Play();
  s.PlayOneShot(&tone);
  EXPECT_FALSE(s.IsPlaying());
  s.GetGameObject().SetActive(false);
  // Enabling the component is not enough while its object is inactive, so the Play that follows is
  // still ignored.
  s.SetEnabled(true);
  s.Play();
  EXPECT_FALSE(s.IsPlaying());
  s.GetGameObject().SetActive(true);
  // A count of one also shows that the earlier one-shot was ended by disabling, not paused and
  // resumed.
  EXPECT_EQ(s.PlayingVoices(), 1) << "playOnAwake again when it becomes active and enabled";
  // The records are the two automatic starts and the first one-shot; the calls made while disabled
  // or inactive leave none.
  EXPECT_EQ(Sounds().size(), 3u);
  Source(nullptr, true).Play();
  EXPECT_EQ(Sounds().size(), 3u) << "without a clip Play does nothing";
}

TEST_F(AudioSourceTest, VolumeAndMuteReachPlayingVoicesAndTheTrace) {
  AudioClip& tone = Tone("Tone", 1.0);
  AudioSource& s = Source(&tone);
  s.SetVolume(2.0f);
  EXPECT_EQ(s.Volume(), 1.0f);
  s.SetVolume(-1.0f);
  EXPECT_EQ(s.Volume(), 0.0f);
  s.SetVolume(0.5f);
  s.SetMute(true);
  s.Play();
  s.SetMute(false);
  // Unlimited, a scale of 100 at volume 0.5 would be traced as 50; the record shows 8.0. The
  // negative scale below comes out as 0.0. The muted Play above is still recorded, with volume
  // 0.0.
  s.PlayOneShot(&tone, 100.0f);
  s.PlayOneShot(&tone, -3.0f);
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"Speaker Tone 0.0 own", "Speaker Tone 8.0 once",
                                                "Speaker Tone 0.0 once"}));
  // What a device would hear: the mix follows the volume of the moment.
  AudioMixer& mixer = engine.Audio().Mixer();
  // Ends the one-shots started above, which would otherwise add to the mix. One voice remains, at
  // 0.25 x 0.5 = 0.125.
  s.Stop();
  s.Play();
  std::vector<float> out(4);
  // Advancing by zero passes no time. The later calls advance by 1/48000 s, a single output frame,
  // so the one-second clip is nowhere near its end when the samples are read.
  engine.Audio().Advance(0.0);
  mixer.Mix(out);
  EXPECT_FLOAT_EQ(out[0], 0.125f);
  s.SetMute(true);
  engine.Audio().Advance(1.0 / 48000);
  mixer.Mix(out);
  EXPECT_EQ(out[0], 0.0f);
  EXPECT_TRUE(s.IsPlaying()) << "muted voices go on";
  // A field written past the setters (as a debug panel does) reaches the voices too.
  AudioSource& loud = Source(nullptr);
  AudioSource::StaticKind().FindField("mute")->Copy(loud, s);
  AudioSource::StaticKind().FindField("volume")->Copy(loud, s);
  engine.Audio().Advance(1.0 / 48000);
  mixer.Mix(out);
  EXPECT_FLOAT_EQ(out[0], 0.25f);
}

// Unlike Play, which does nothing without a clip, a direct call of PlayOneShot with null throws.
TEST_F(AudioSourceTest, PlayOneShotWithoutAClipIsAnAuthoringError) {
  AudioSource& s = Source(nullptr);
  EXPECT_THROW(s.PlayOneShot(nullptr), std::invalid_argument);
}

TEST_F(AudioSourceTest, WiringPlaysStopsAndPlaysOneShotsWithAndWithoutAClip) {
  // Hit is 800 mono samples at 8,000 Hz, 0.1 s; Ding is 3,200 stereo frames at 16,000 Hz, 0.2 s.
  // Both rates differ from the output rate, yet the lengths in seconds must hold.
  content.Write("audio/Hit.wav", Wav16(1, 8000, std::vector<int16_t>(800, 1000)));
  content.Write("audio/Ding.wav", WavFloat(2, 16000, std::vector<float>(2 * 3200, 0.5f)));
  content.Write("scenes/S.json", R"({"objects": [
    {"name": "Speaker", "id": "speaker", "components": [
      {"type": "AudioSource", "clip": "audio/Ding.wav", "volume": 0.5, "playOnAwake": false}]},
    {"name": "Button", "components": [
      {"type": "ProbeComponent", "onPing": [
        {"target": "#speaker:AudioSource", "call": "PlayOneShot", "arg": "audio/Hit.wav"},
        {"target": "#speaker:AudioSource", "call": "PlayOneShot"},
        {"target": "#speaker:AudioSource", "call": "Play"}],
       "onValue": [{"target": "#speaker:AudioSource", "call": "Stop"}]}]},
    {"name": "Silent", "id": "silent", "components": [{"type": "AudioSource"}],
     "children": [{"name": "Wire", "components": [{"type": "ProbeComponent", "onPing": [
        {"target": "#silent:AudioSource", "call": "PlayOneShot"}]}]}]}]})");
  content.WriteBuild({"S"});
  UseContent();
  ASSERT_TRUE(engine.LoadSceneNow("S")) << ErrorText();
  auto* speaker = engine.Find("Speaker")->GetComponent<AudioSource>();
  EXPECT_EQ(speaker->Clip()->Name(), "Ding");
  EXPECT_FLOAT_EQ(speaker->Clip()->Length(), 0.2f);
  EXPECT_FALSE(speaker->IsPlaying()) << "playOnAwake false";
  // One ping runs its three calls in listed order. The PlayOneShot without "arg" falls back to the
  // source's own clip, so Ding sounds twice, once as a one-shot and once as the own clip.
  engine.Find("Button")->GetComponent<ProbeComponent>()->onPing.Invoke();
  EXPECT_EQ(speaker->PlayingVoices(), 3);
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"Speaker Hit 0.5 once", "Speaker Ding 0.5 once",
                                                "Speaker Ding 0.5 own"}));
  Step(4, kDt);
  EXPECT_EQ(speaker->PlayingVoices(), 2) << "Hit (0.1 s) has ended, Ding (0.2 s) has not";
  engine.Find("Button")->GetComponent<ProbeComponent>()->onValue.Invoke(1);
  EXPECT_FALSE(speaker->IsPlaying());
  // A source without a clip cannot play it once: the error names the operation.
  engine.Find("Wire")->GetComponent<ProbeComponent>()->onPing.Invoke();
  // Called through wiring, the missing clip ends up in the error log and does not reach the caller
  // of Invoke as an exception.
  EXPECT_NE(ErrorText().find("PlayOneShot needs a clip"), std::string::npos) << ErrorText();
}

TEST_F(AudioSourceTest, ANullClipArgumentIsAProblemAtTheArgNotAnErrorAtEveryCall) {
  content.Write("audio/Hit.wav", Wav16(1, 8000, std::vector<int16_t>(800, 1000)));
  content.Write("scenes/S.json", R"({"objects": [
    {"name": "Speaker", "id": "speaker", "components": [
      {"type": "AudioSource", "clip": "audio/Hit.wav", "playOnAwake": false},
      {"type": "ProbeComponent", "onPing": [
        {"target": "#speaker:AudioSource", "call": "PlayOneShot"},
        {"target": "#speaker:AudioSource", "call": "PlayOneShot", "arg": null}]}]}]})");
  content.WriteBuild({"S"});
  UseContent();
  // An explicit null "arg" is rejected while the scene loads, before any ping. Leaving "arg" out
  // is valid, so only the second call, onPing/1, may be reported.
  EXPECT_FALSE(engine.LoadSceneNow("S"));
  EXPECT_TRUE(
      log.HasError("/objects/0/components/1/onPing/1/arg: PlayOneShot needs a clip: name "
                   "one (\"audio/NAME.wav\"), or leave out \"arg\""))
      << ErrorText();
  EXPECT_FALSE(log.HasError("onPing/0")) << "without arg, the own clip: " << ErrorText();
}

}  // namespace
}  // namespace tarn::test
