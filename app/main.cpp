// tarn-play: runs the game from its content folder, or checks the content.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/PlayOptions.h"
#include "platform/content/Content.h"
#include "platform/core/Engine.h"

namespace {

constexpr const char* kVersion = "tarn-play 0.1.0";

int Check(const tarn::PlayOptions& options) {
  tarn::Engine engine;
  tarn::Content content(options.content);
  const tarn::ProblemList problems = content.CheckAll(engine);
  for (const tarn::Problem& p : problems) std::cout << p.ToString() << '\n';
  if (problems.empty()) {
    std::cout << "tarn-play: " << content.Root().string() << ": no problems in "
              << content.Scenes().size() << " scenes\n";
    return 0;
  }
  std::cout << "tarn-play: " << problems.size() << (problems.size() == 1 ? " problem" : " problems")
            << '\n';
  return 2;
}

int Run(const tarn::PlayOptions& options) {
  // Without a window layer every run is headless; --headless says so explicitly.
  const uint64_t frames = options.frames.value_or(600);
  const double dt = options.dt.value_or(1.0 / 60.0);

  std::ofstream traceFile;
  std::ostream* traceOut = nullptr;
  if (options.trace == "-") {
    traceOut = &std::cout;
  } else if (!options.trace.empty()) {
    traceFile.open(options.trace, std::ios::out | std::ios::trunc);
    if (!traceFile) {
      std::cerr << "tarn-play: cannot write the trace file '" << options.trace << "'\n";
      return 2;
    }
    traceOut = &traceFile;
  }
  // The summary keeps out of a trace written to standard output.
  std::ostream& report = options.trace == "-" ? std::cerr : std::cout;

  auto content = std::make_unique<tarn::Content>(options.content);
  if (!content->Problems().empty()) {
    for (const tarn::Problem& p : content->Problems()) std::cerr << p.ToString() << '\n';
    return 2;
  }
  if (content->Scenes().empty()) {
    std::cerr << "tarn-play: " << content->DisplayName("build.json") << ": no scenes listed\n";
    return 2;
  }
  const std::string scene = options.scene.empty() ? content->Scenes().front() : options.scene;

  tarn::Engine engine;
  engine.GetLog().AddSink(tarn::Log::StreamSink(std::cerr, tarn::LogLevel::Error));
  int errors = 0;
  std::vector<std::pair<uint64_t, std::string>> scenes;
  engine.GetLog().AddSink([&errors](const tarn::LogEntry& e) {
    if (e.level == tarn::LogLevel::Error) ++errors;
  });
  engine.GetTrace().SetStream(traceOut);
  engine.GetRandom().Seed(options.seed);
  if (options.screen) engine.GetScreen() = {options.screen->first, options.screen->second};
  const std::filesystem::path dataDir =
      options.dataDir.empty() ? tarn::DefaultDataDir() : options.dataDir;
  engine.Prefs().Open(dataDir / "prefs.json");
  engine.SetContent(std::move(content));

  if (!engine.LoadSceneNow(scene)) {
    std::cerr << "tarn-play: the scene \"" << scene << "\" could not be started\n";
    return 2;
  }
  scenes.emplace_back(0, scene);
  std::string last = scene;
  for (uint64_t f = 0; f < frames; ++f) {
    engine.Frame(static_cast<float>(dt));
    if (engine.ActiveScene() != last) {
      last = engine.ActiveScene();
      scenes.emplace_back(engine.Time().FrameCount(), last);
    }
  }
  engine.Prefs().Flush();

  report << "tarn-play: ran " << frames << " frames (" << static_cast<double>(frames) * dt
         << " s of game time at dt " << dt << ")\n";
  for (const auto& [frame, name] : scenes)
    report << "  frame " << frame << ": scene " << name << '\n';
  report << "  errors logged: " << errors << '\n';
  if (engine.FailedSceneLoads() > 0) {
    report << "  scene loads that failed: " << engine.FailedSceneLoads() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const auto options = tarn::ParsePlayOptions(args, error);
  if (!options) {
    std::cerr << "tarn-play: " << error << '\n';
    return 2;
  }
  if (options->help) {
    std::cout << tarn::PlayUsage();
    return 0;
  }
  if (options->version) {
    std::cout << kVersion << '\n';
    return 0;
  }
  try {
    return options->check ? Check(*options) : Run(*options);
  } catch (const std::exception& e) {
    std::cerr << "tarn-play: " << e.what() << '\n';
    return 1;
  }
}
