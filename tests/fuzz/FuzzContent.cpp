/*
 * Keeps two folders under one temporary folder: an original that is complete once the constructor
 * ends, and the root that the engine loads, which starts as a copy of it. Write changes the root
 * alone, so Restore and HasOriginal can consult the original whatever inputs came before. CheckAll
 * and Play each build a new Engine and Content, so loaded state does not pass from one call to the
 * next, but files written into the root stay until overwritten or restored.
 */
#include "tests/fuzz/FuzzContent.h"

#include <fstream>
#include <memory>
#include <system_error>

#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"

namespace tarn::fuzz {

namespace {

const std::filesystem::path kSource = TARN_SOURCE_DIR;

void CopyTree(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  std::filesystem::create_directories(to, ec);
  std::filesystem::copy(
      from, to,
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
      ec);
  if (ec) Fail("cannot copy " + from.string() + " to " + to.string() + ": " + ec.message());
}

}  // namespace

FuzzContent::FuzzContent(std::string_view label, const std::vector<std::string>& extraScenes)
    : folder_(label) {
  CopyTree(kSource / "content", Original());
  // Goes into the original, so that HasOriginal and Restore know the templates too.
  CopyTree(kSource / "tests/fuzz/seeds/templates", Original() / "templates");
  if (!extraScenes.empty()) {
    const auto buildFile = Original() / "build.json";
    std::ifstream in(buildFile);
    Json build = Json::parse(in, nullptr, false);
    // Unparsable text gives a discarded value, which is no object. That test comes first because a
    // string key throws on an array; a missing "scenes" becomes null and fails the second test.
    if (!build.is_object() || !build["scenes"].is_array())
      Fail(buildFile.string() + " is not a build list");
    for (const std::string& scene : extraScenes) build["scenes"].push_back(scene);
    WriteFile(buildFile, build.dump(2));
  }
  // Comes last, so that the root receives the templates and the extended build list.
  CopyTree(Original(), Root());
}

void FuzzContent::Write(const std::string& relative, std::string_view bytes) const {
  WriteFile(Root() / relative, bytes);
}

void FuzzContent::Restore(const std::string& relative) const {
  std::error_code ec;
  if (HasOriginal(relative)) {
    std::filesystem::copy_file(Original() / relative, Root() / relative,
                               std::filesystem::copy_options::overwrite_existing, ec);
  } else {
    // Removing a file that is not there sets no error.
    std::filesystem::remove(Root() / relative, ec);
  }
  if (ec) Fail("cannot restore " + (Root() / relative).string() + ": " + ec.message());
}

bool FuzzContent::HasOriginal(const std::string& relative) const {
  std::error_code ec;
  return std::filesystem::is_regular_file(Original() / relative, ec);
}

void FuzzContent::CheckAll() const {
  Engine scratch;
  Content content(Root());
  content.CheckAll(scratch);
}

void FuzzContent::Play(const std::vector<std::string>& scenes) const {
  Engine engine;
  engine.SetContent(std::make_unique<Content>(Root()));
  for (const std::string& scene : scenes) {
    if (!engine.LoadSceneNow(scene)) continue;
    for (int frame = 0; frame < kFrames; ++frame) engine.Frame(1.0f / 60.0f);
  }
}

}  // namespace tarn::fuzz
