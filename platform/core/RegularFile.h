#pragma once
// RegularFile: reads a whole regular file, refusing anything else (a folder, a pipe, a
// device) before it opens it, so that a named pipe cannot hang the reader.

#include <cstdint>
#include <filesystem>
#include <string>

namespace tarn {

struct RegularFile {
  /// Reads `path` into `text`. Returns empty on success, else why it cannot be read:
  /// "file not found", "expected a file, found a folder", "the file is larger than N
  /// MiB", "cannot read: REASON".
  static std::string Read(const std::filesystem::path& path, int64_t maxBytes, std::string& text);
};

}  // namespace tarn
