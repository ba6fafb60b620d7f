#include "app/PlayRun.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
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

}  // namespace
}  // namespace tarn
