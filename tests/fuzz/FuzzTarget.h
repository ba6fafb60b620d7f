#pragma once
// The entry point every fuzz target defines, one target per file. It is called by
// libFuzzer in the fuzz build, and by ReplayMain in the normal test builds.

#include <cstddef>
#include <cstdint>
#include <string_view>

/// Runs one input; returns 0. A fault shows as a crash, a sanitizer report or an abort.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace tarn::fuzz {

inline std::string_view AsText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace tarn::fuzz
