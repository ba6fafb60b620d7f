// Fuzz target "scene": the input is a scene file, scenes/Fuzz.json beside the real content.
// When it stages it runs a few frames, so decoded values reach the components.

#include "tests/fuzz/FuzzContent.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const tarn::fuzz::FuzzContent content("scene", {"Fuzz"});
  content.Write("scenes/Fuzz.json", tarn::fuzz::AsText(data, size));
  content.Play({"Fuzz"});
  return 0;
}
