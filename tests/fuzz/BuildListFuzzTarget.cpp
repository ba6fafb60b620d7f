// Fuzz target "build": the input is build.json. The folder is checked as `tarn-play
// --check` does, and the first scene of the list, where the game starts, runs a few frames.

#include "platform/content/Content.h"
#include "tests/fuzz/FuzzContent.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const tarn::fuzz::FuzzContent content("build");
  content.Write("build.json", tarn::fuzz::AsText(data, size));
  content.CheckAll();
  const tarn::Content list(content.Root());
  if (list.Problems().empty() && !list.Scenes().empty()) content.Play({list.Scenes().front()});
  return 0;
}
