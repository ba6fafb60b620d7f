#pragma once
// TempFolder: a fresh private folder under $TMPDIR (or /tmp), removed with the object.
// Fuzz inputs are written into one because the code under test reads files.

#include <filesystem>
#include <string>
#include <string_view>

namespace tarn::fuzz {

class TempFolder {
 public:
  /// Makes "<tmp>/tarn-fuzz-<label>-XXXXXX"; aborts if it cannot.
  explicit TempFolder(std::string_view label);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

/// Writes `bytes` to `file`, replacing it; aborts if it cannot (a fuzz harness must not
/// silently test stale input).
void WriteFile(const std::filesystem::path& file, std::string_view bytes);

/// Stops the process with `message` on standard error; the fuzzer reports it as a crash.
[[noreturn]] void Fail(const std::string& message);

}  // namespace tarn::fuzz
