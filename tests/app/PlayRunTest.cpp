#include "app/PlayRun.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/KindBuilder.h"
#include "platform/scene/Component.h"

namespace tarn {

// Logs an error as its object is destroyed, which at the end of a run is while the engine shuts
// down.
class ShutdownComplaint final : public Component {
  TARN_KIND(ShutdownComplaint, Component)

 protected:
  void OnDestroy() override { GetEngine().GetLog().Error("complaint while shutting down"); }
};

TARN_DEFINE_KIND(ShutdownComplaint) {}

namespace {

namespace fs = std::filesystem;

// Errors logged while the engine shuts down are still the run's: printed and counted.
TEST(PlayRun, CountsErrorsLoggedWhileTheEngineShutsDown) {
  const fs::path data = fs::temp_directory_path() / ("tarn_play_run_" + std::to_string(getpid()));
  PlayOptions options;
  options.content = std::string(TARN_APP_TEST_DIR) + "/shutdown";
  options.frames = 2;
  options.headless = true;
  options.dataDir = data.string();
  std::ostringstream out;
  std::ostringstream err;

  EXPECT_EQ(RunPlay(options, out, err), 0) << err.str();
  EXPECT_NE(err.str().find("complaint while shutting down"), std::string::npos) << err.str();
  EXPECT_EQ(out.str(),
            "tarn-play: ran 2 frames (0.0333333 s of game time at dt 0.0166667)\n"
            "  frame 0: scene Main\n"
            "  errors logged: 1\n");
  fs::remove_all(data);
}

// Counts in the summary lines agree with their number: "1 frame", "1 scene".
TEST(PlayRun, SummariesCountInTheSingularForOne) {
  const fs::path data = fs::temp_directory_path() / ("tarn_play_count_" + std::to_string(getpid()));
  PlayOptions options;
  options.content = std::string(TARN_APP_TEST_DIR) + "/shutdown";
  options.headless = true;
  options.dataDir = data.string();
  for (const auto& [frames, summary] :
       {std::pair<uint64_t, std::string>{1, "tarn-play: ran 1 frame (0.0166667 s"},
        {3, "tarn-play: ran 3 frames (0.05 s"}}) {
    options.frames = frames;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunPlay(options, out, err), 0) << err.str();
    EXPECT_EQ(out.str().rfind(summary, 0), 0u) << out.str();
  }
  std::ostringstream check;
  EXPECT_EQ(CheckPlay(options, check), 0);
  EXPECT_NE(check.str().find(": no problems in 1 scene\n"), std::string::npos) << check.str();
  fs::remove_all(data);
}

// The summary counts the scene files read, those the build list leaves out too, whether or
// not they hold problems.
TEST(PlayRun, CheckSummaryCountsTheSceneFilesChecked) {
  const fs::path root =
      fs::temp_directory_path() / ("tarn_play_scenes_" + std::to_string(getpid()));
  fs::create_directories(root / "scenes" / "sub");
  const auto write = [&](const fs::path& file, const std::string& text) {
    std::ofstream(root / file) << text;
  };
  write("build.json", R"({"scenes": ["A"]})");
  write("scenes/A.json", R"({"objects": [{"name": "A"}]})");
  write("scenes/sub/B.json", R"({"objects": [{"name": "B"}]})");
  PlayOptions options;
  options.content = root.string();
  std::ostringstream clean;
  EXPECT_EQ(CheckPlay(options, clean), 0);
  EXPECT_NE(clean.str().find(": no problems in 2 scenes\n"), std::string::npos) << clean.str();
  write("scenes/sub/B.json", R"({"objects": [{"nam": "B"}]})");
  std::ostringstream broken;
  EXPECT_EQ(CheckPlay(options, broken), 2);
  EXPECT_NE(broken.str().find("tarn-play: 2 problems (2 scenes checked)\n"), std::string::npos)
      << broken.str();
  fs::remove_all(root);
}

}  // namespace
}  // namespace tarn
