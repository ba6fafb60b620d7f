#pragma once
// SceneFixture: a fresh engine per test with its log captured, its trace parsed into
// JSON records, a journal that test components write their calls into, and a
// temporary content folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/services/LogCapture.h"

namespace tarn::test {

/// Calls recorded by test components ("label.Awake"), kept per engine (Engine::Global).
struct Journal {
  std::vector<std::string> calls;

  void Add(std::string call) { calls.push_back(std::move(call)); }
  /// Recorded calls that start with `prefix`, in order.
  std::vector<std::string> With(std::string_view prefix) const;
  /// How many recorded calls equal `call`.
  int Count(std::string_view call) const;
  void Clear() { calls.clear(); }
};

/// A content folder under the system temp folder, removed with the object.
class TempContent {
 public:
  TempContent();
  ~TempContent();
  TempContent(const TempContent&) = delete;
  TempContent& operator=(const TempContent&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  /// Writes `text` to `relative` (folders are created).
  void Write(const std::string& relative, std::string_view text) const;
  /// Writes build.json listing `scenes`.
  void WriteBuild(const std::vector<std::string>& scenes) const;

 private:
  std::filesystem::path root_;
};

class SceneFixture : public ::testing::Test {
 protected:
  SceneFixture();

  Journal& Calls() { return engine.Global<Journal>(); }
  /// A new active root object (or child of `parent`).
  GameObject& Make(std::string name, Transform* parent = nullptr) {
    return engine.CreateObject(std::move(name), parent);
  }
  /// Runs `frames` frames of `dt` seconds.
  void Step(int frames = 1, float dt = 1.0f / 60.0f);
  /// Trace records of `kind` ("event", "scene", "log", ...).
  std::vector<Json> TraceOf(std::string_view kind) const;
  /// Points the engine at the temporary content folder (read build.json now).
  Content& UseContent();
  /// Error messages logged so far, joined by newlines (for failure output).
  std::string ErrorText() const;

  // Declared before the engine: its shutdown still logs and traces into them.
  std::vector<Json> trace;
  TempContent content;
  Engine engine;
  LogCapture log{engine.GetLog()};
};

}  // namespace tarn::test
