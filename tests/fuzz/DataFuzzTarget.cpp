// Fuzz target "data": the input is a data asset. Real data files are named after their
// kind, so an input whose "type" names one replaces that file and reaches the scenes that
// use it; any other input is data/Fuzz.json. The folder is then checked and every scene of
// the build list runs a few frames.

#include <string>
#include <string_view>
#include <vector>

#include "platform/content/Content.h"
#include "platform/core/Json.h"
#include "tests/fuzz/FuzzContent.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

std::string FileFor(const tarn::fuzz::FuzzContent& content, std::string_view text) {
  const tarn::Json asset = tarn::Json::parse(text, nullptr, false);
  if (asset.is_object()) {
    const auto type = asset.find("type");
    if (type != asset.end() && type->is_string()) {
      const std::string& name = type->get_ref<const std::string&>();
      const std::string file = "data/" + name + ".json";
      if (name.find_first_of("/\\.") == std::string::npos && content.HasOriginal(file)) return file;
    }
  }
  return "data/Fuzz.json";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const tarn::fuzz::FuzzContent content("data");
  static const std::vector<std::string> scenes = tarn::Content(content.Root()).Scenes();
  const std::string_view text = tarn::fuzz::AsText(data, size);
  const std::string file = FileFor(content, text);
  content.Write(file, text);
  content.CheckAll();
  content.Play(scenes);
  content.Restore(file);
  return 0;
}
