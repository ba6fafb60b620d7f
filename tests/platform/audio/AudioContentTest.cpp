/*
 * Checks how clip files under audio/ are validated and loaded when scenes name them. Each test
 * writes sound, template and scene files into the fixture's content folder, then looks at them in
 * two ways: Check runs the folder check with an engine of its own and returns the problems as
 * text, while UseContent followed by LoadSceneNow goes through the fixture's engine. The files and
 * the build list have to be written before either step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/Content.h"
#include "platform/core/Codec.h"
#include "tests/platform/audio/WavBytes.h"
#include "tests/support/SceneFixture.h"

namespace tarn::test {
namespace {

class AudioContentTest : public SceneFixture {
 protected:
  /// A scene "S" whose objects each hold an AudioSource playing one of `clips`.
  void WriteScene(const std::vector<std::string>& clips) {
    Json objects = Json::array();
    // The loop index is also the object's index in the scene, so clips[3] is reported under
    // "/objects/3/components/0/clip".
    for (size_t i = 0; i < clips.size(); ++i)
      objects.push_back({{"name", "O" + std::to_string(i)},
                         {"components", {{{"type", "AudioSource"}, {"clip", clips[i]}}}}});
    content.Write("scenes/S.json", Json{{"objects", objects}}.dump());
    content.WriteBuild({"S"});
  }

  /// The problems as "relative file: message".
  std::vector<std::string> Check() {
    // A separate engine and Content keep the check from loading clips or logging errors in the
    // fixture's own engine.
    Engine scratch;
    Content folder(content.Root());
    std::vector<std::string> out;
    for (const Problem& p : folder.CheckAll(scratch)) {
      const std::string root = content.Root().string() + "/";
      // Only a leading root is cut off; a file name without it is kept whole, because substr then
      // starts at 0.
      out.push_back(p.file.substr(p.file.starts_with(root) ? root.size() : 0) +
                    (p.path.empty() ? "" : " " + p.path) + ": " + p.message);
    }
    return out;
  }
};

TEST_F(AudioContentTest, CheckReportsMissingAndBrokenClipsWhereTheyAreNamed) {
  content.Write("audio/Good.wav", Wav16(1, 8000, {1, 2, 3, 4}));
  // The length 12 is needed because the literal holds NUL bytes; without it the string would end
  // after "RIFF\x04". The header is valid and its size of 4 covers just "WAVE", so no chunk
  // follows.
  content.Write("audio/Broken.wav", std::string("RIFF\x04\0\0\0WAVE", 12));
  content.Write("audio/sub/Unused.wav", "not a sound");
  content.Write("audio/Notes.txt", "ignored: not a clip");
  WriteScene({"audio/Good.wav", "audio/Missing.wav", "audio/Broken.wav", "audio/Good.mp3",
              "audio/../build.json", "audio/Broken.wav"});
  // The order matters. A clip's own problem comes once, just before the first reference to it, so
  // the second use of Broken.wav (object 5) adds only the reference line. Files that no scene
  // names come last, and Notes.txt yields nothing.
  const std::vector<std::string> expected = {
      "audio/Missing.wav: file not found",
      "scenes/S.json /objects/1/components/0/clip: \"audio/Missing.wav\": audio clip "
      "\"audio/Missing.wav\" could not be loaded",
      "audio/Broken.wav: no \"fmt \" chunk",
      "scenes/S.json /objects/2/components/0/clip: \"audio/Broken.wav\": audio clip "
      "\"audio/Broken.wav\" could not be loaded",
      "audio/Good.mp3: an audio clip is a file \"audio/NAME.wav\"",
      "scenes/S.json /objects/3/components/0/clip: \"audio/Good.mp3\": audio clip "
      "\"audio/Good.mp3\" could not be loaded",
      "audio/../build.json: an audio clip is a file \"audio/NAME.wav\"",
      "scenes/S.json /objects/4/components/0/clip: \"audio/../build.json\": audio clip "
      "\"audio/../build.json\" could not be loaded",
      "scenes/S.json /objects/5/components/0/clip: \"audio/Broken.wav\": audio clip "
      "\"audio/Broken.wav\" could not be loaded",
      "audio/sub/Unused.wav: not a WAVE file (it does not start with \"RIFF\" ... \"WAVE\")",
  };
  EXPECT_EQ(Check(), expected);
  // A run refuses the scene with the same problems in its log.
  UseContent();
  EXPECT_FALSE(engine.LoadSceneNow("S"));
  EXPECT_TRUE(log.HasError("audio/Missing.wav: file not found")) << ErrorText();
}

TEST_F(AudioContentTest, AClipIsLoadedOncePerEngineAndItsLengthIsKnownBeforePlaying) {
  // 4,000 interleaved floats in two channels are 2,000 frames, which at 8,000 per second last 0.25
  // s.
  content.Write("audio/Step.wav", WavFloat(2, 8000, std::vector<float>(2 * 2000, 0.1f)));
  content.Write(
      "templates/Loud.json",
      R"({"name": "Loud", "components": [{"type": "AudioSource", "clip": "audio/Step.wav"}]})");
  content.Write("scenes/S.json", R"({"objects": [
    {"name": "A", "components": [{"type": "AudioSource", "clip": "audio/Step.wav",
                                  "playOnAwake": false}]},
    {"template": "templates/Loud.json"}]})");
  content.WriteBuild({"S"});
  EXPECT_TRUE(Check().empty());
  UseContent();
  ASSERT_TRUE(engine.LoadSceneNow("S")) << ErrorText();
  AudioClip* a = engine.Find("A")->GetComponent<AudioSource>()->Clip();
  AudioClip* b = engine.Find("Loud")->GetComponent<AudioSource>()->Clip();
  ASSERT_NE(a, nullptr);
  // One source names the clip in the scene and the other gets it through a template, yet both must
  // hold the same object, not equal copies.
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->Name(), "Step");
  EXPECT_EQ(a->File(), "audio/Step.wav");
  EXPECT_FLOAT_EQ(a->Length(), 0.25f);
  EXPECT_EQ(a->Channels(), 2);
  EXPECT_EQ(a->Frequency(), 8000);
  EXPECT_EQ(a->Samples(), 2000u);
  EXPECT_FALSE(engine.Find("A")->GetComponent<AudioSource>()->IsPlaying());
  EXPECT_TRUE(engine.Find("Loud")->GetComponent<AudioSource>()->IsPlaying()) << "playOnAwake";
  // The trace shows the clip by its reference where a field holds one.
  EXPECT_EQ(Codec<Handle<AudioClip>>::Encode(Handle<AudioClip>(a)), "audio/Step.wav");
}

}  // namespace
}  // namespace tarn::test
