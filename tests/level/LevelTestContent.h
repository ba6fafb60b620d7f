#pragma once

#include <memory>
#include <string>
#include <vector>

#include "level/data/LevelsData.h"
#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "tests/support/SceneFixture.h"

namespace tarn {

// A scratch content folder whose build list is Boot then Level1..Level{levelCount}, each
// an empty scene, set as the engine's content; plus a LevelsData of that many levels.
class LevelTestContent {
 public:
  LevelTestContent(Engine& engine, int levelCount) {
    std::vector<std::string> scenes = {"Boot"};
    for (int i = 1; i <= levelCount; ++i) scenes.push_back("Level" + std::to_string(i));
    for (const auto& s : scenes) folder_.Write("scenes/" + s + ".json", R"({"objects": []})");
    folder_.WriteBuild(scenes);
    engine.SetContent(std::make_unique<Content>(folder_.Root()));
    levels_ = &engine.CreateAsset<LevelsData>("LevelsData");
    levels_->levels.assign(scenes.begin() + 1, scenes.end());
  }

  LevelsData& Levels() const { return *levels_; }

 private:
  test::TempContent folder_;
  LevelsData* levels_ = nullptr;
};

}  // namespace tarn
