/*
 * Implements the journal queries, the temporary content folder and the fixture that ties them to
 * an engine. The constructor routes trace lines into parsed records, Step produces more of them,
 * and TraceOf filters them. Content files must be written before UseContent loads them.
 */
#include "tests/support/SceneFixture.h"

#include <fstream>
#include <random>

#include "platform/content/Content.h"

namespace tarn::test {

std::vector<std::string> Journal::With(std::string_view prefix) const {
  std::vector<std::string> out;
  for (const auto& c : calls)
    if (c.starts_with(prefix)) out.push_back(c);
  return out;
}

int Journal::Count(std::string_view call) const {
  int n = 0;
  // Whole-string match: "a.Take:1" does not count for "a.Take", though With("a.Take") returns it.
  for (const auto& c : calls) n += c == call ? 1 : 0;
  return n;
}

TempContent::TempContent() {
  // Tests run in parallel processes: a random suffix keeps their folders apart.
  std::random_device device;
  const auto base = std::filesystem::temp_directory_path();
  // create_directory returns false when the folder exists, so a name already taken draws another
  // number.
  do {
    root_ = base / ("tarn-test-" + std::to_string(device()));
  } while (!std::filesystem::create_directory(root_));
}

TempContent::~TempContent() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(root_, ec);
}

void TempContent::Write(const std::string& relative, std::string_view text) const {
  const auto path = root_ / relative;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << text;
}

void TempContent::WriteBuild(const std::vector<std::string>& scenes) const {
  Write("build.json", Json{{"scenes", scenes}}.dump());
}

SceneFixture::SceneFixture() {
  engine.GetTrace().SetSink(
      [this](const std::string& line) { trace.push_back(Json::parse(line)); });
}

void SceneFixture::Step(int frames, float dt) {
  for (int i = 0; i < frames; ++i) engine.Frame(dt);
}

std::vector<Json> SceneFixture::TraceOf(std::string_view kind) const {
  std::vector<Json> out;
  for (const auto& r : trace)
    if (r.value("kind", "") == kind) out.push_back(r);
  return out;
}

Content& SceneFixture::UseContent() {
  // Each call installs a new Content, so take the returned reference again afterwards.
  engine.SetContent(std::make_unique<Content>(content.Root()));
  return *engine.GetContent();
}

std::string SceneFixture::ErrorText() const {
  std::string text;
  for (const auto& e : log.Errors()) text += e + "\n";
  return text;
}

}  // namespace tarn::test
