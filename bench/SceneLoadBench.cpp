// Loading a scene of 10,000 objects with two components each from its file against
// reading and parsing the same file with nlohmann::json alone.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/BenchKinds.h"
#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"

namespace tarn::bench {

namespace {

constexpr int kObjects = 10000;

// A temporary content folder with build.json and scenes/Big.json, removed at exit.
class BigSceneFolder {
 public:
  BigSceneFolder()
      : root_(std::filesystem::temp_directory_path() /
              ("tarn_bench_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(root_ / "scenes");
    std::ofstream(root_ / "build.json") << R"({"scenes": ["Big"]})";
    std::ofstream scene(root_ / "scenes" / "Big.json");
    scene << "{\"objects\": [\n";
    for (int i = 0; i < kObjects; ++i) {
      scene << (i == 0 ? "" : ",\n") << R"(  {"name": "Crate )" << i << R"(", "position": [)"
            << i % 100 << ", 0, " << i / 100 << R"(], "components": [)"
            << R"({"type": "BenchHealth", "hp": )" << 50 + i % 50 << R"(, "regen": 0.5}, )"
            << R"({"type": "BenchMover", "velocity": [1, 0, 0.5], "speed": 2.5}]})";
    }
    scene << "\n]}\n";
  }
  ~BigSceneFolder() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  BigSceneFolder(const BigSceneFolder&) = delete;
  BigSceneFolder& operator=(const BigSceneFolder&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  std::filesystem::path SceneFile() const { return root_ / "scenes" / "Big.json"; }

 private:
  std::filesystem::path root_;
};

const BigSceneFolder& Folder() {
  static const BigSceneFolder folder;
  return folder;
}

void BM_SceneParseBaseline(benchmark::State& state) {
  const auto file = Folder().SceneFile();
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
  const uint64_t before = AllocationCount();
  for (auto _ : state) {
    // Read the way the loader reads, so only the loader's own work differs.
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    Json doc = Json::parse(text.str());
    benchmark::DoNotOptimize(doc);
  }
  ReportAllocations(state, AllocationCount() - before);
}

// StageScene with the discard of the staged objects timed (state.range(0) == 1) or
// not; a frame between iterations lets the engine compact its object list.
void BM_SceneStage(benchmark::State& state) {
  const bool timeDiscard = state.range(0) != 0;
  Engine engine;
  Content content(Folder().Root());
  std::vector<GameObject*> roots;
  roots.reserve(kObjects);
  uint64_t allocations = 0;
  for (auto _ : state) {
    const uint64_t mark = AllocationCount();
    if (!content.StageScene("Big", engine, roots)) {
      state.SkipWithError("the scene did not load");
      break;
    }
    if (!timeDiscard) {
      allocations += AllocationCount() - mark;
      state.PauseTiming();
    }
    for (GameObject* root : roots) engine.DiscardStaged(*root);
    roots.clear();
    if (timeDiscard) {
      allocations += AllocationCount() - mark;
      state.PauseTiming();
    }
    engine.Frame(0.0f);
    state.ResumeTiming();
  }
  ReportAllocations(state, allocations);
}

}  // namespace

BENCHMARK(BM_SceneParseBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneStage)->ArgName("discard")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace tarn::bench
