/*
 * Creates and removes the temporary folder, and supplies the file writing and the abort that fuzz
 * targets share.
 */
#include "tests/fuzz/TempFolder.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <vector>

namespace tarn::fuzz {

TempFolder::TempFolder(std::string_view label) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/tarn-fuzz-" +
                        std::string(label) + "-XXXXXX";
  // mkdtemp replaces the XXXXXX in place, so it needs a writable, NUL-terminated buffer, from
  // which the final name is then read.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) Fail("cannot make a temporary folder " + pattern);
  path_ = buffer.data();
}

TempFolder::~TempFolder() {
  // With an error_code a failed removal is ignored instead of throwing from the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes buffered bytes, so the test below also catches late write errors.
  out.close();
  if (!out) Fail("cannot write " + file.string());
}

void Fail(const std::string& message) {
  std::fprintf(stderr, "fuzz: %s\n", message.c_str());
  std::abort();
}

}  // namespace tarn::fuzz
