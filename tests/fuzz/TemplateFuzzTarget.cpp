// Fuzz target "template": the input is a template file, templates/Fuzz.json, and a scene
// holding one instance of it is started and run for a few frames.

#include "tests/fuzz/FuzzContent.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const tarn::fuzz::FuzzContent content("template", {"FuzzHost"});
  static const bool hosted = [] {
    content.Write("scenes/FuzzHost.json",
                  R"({"objects": [{"id": "fuzz", "template": "templates/Fuzz.json"}]})");
    return true;
  }();
  static_cast<void>(hosted);
  content.Write("templates/Fuzz.json", tarn::fuzz::AsText(data, size));
  content.Play({"FuzzHost"});
  return 0;
}
