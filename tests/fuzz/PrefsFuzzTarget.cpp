// Fuzz target "prefs": the input is a preference file, prefs.json; the bytes after its
// first NUL, if any, are the backup prefs.json.bak. The store is opened, read, changed and
// flushed, then opened again: what memory held must be what the file gives back, and a
// file the store rejected must not stay where it was.

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

#include "platform/services/Log.h"
#include "platform/services/PreferenceStore.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/TempFolder.h"

namespace {

// The game's own keys, and keys of each value type the seeds use.
constexpr std::string_view kKeys[] = {"soundEnabled",   "vibrationEnabled", "firstLaunch",
                                      "lastLevelIndex", "volume",           "sensitivity",
                                      "playerName",     "language",         "",
                                      "fuzz.count",     "fuzz.text"};

bool SameFloat(float a, float b) {
  return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

void ExpectSame(const tarn::PreferenceStore& expected, const tarn::PreferenceStore& actual,
                const char* when) {
  for (const std::string_view key : kKeys) {
    const std::string name = "\"" + std::string(key) + "\" " + when;
    if (expected.HasKey(key) != actual.HasKey(key)) tarn::fuzz::Fail("presence of " + name);
    if (expected.GetInt(key, -7) != actual.GetInt(key, -7)) tarn::fuzz::Fail("int " + name);
    if (!SameFloat(expected.GetFloat(key, -7.5f), actual.GetFloat(key, -7.5f)))
      tarn::fuzz::Fail("float " + name);
    if (expected.GetString(key, "-") != actual.GetString(key, "-"))
      tarn::fuzz::Fail("string " + name);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const tarn::fuzz::TempFolder folder("prefs");
  const std::filesystem::path dir = folder.Path() / "store";
  const std::filesystem::path file = dir / "prefs.json";
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir, ec);
  if (ec) tarn::fuzz::Fail("cannot make " + dir.string());

  const std::string_view input = tarn::fuzz::AsText(data, size);
  const size_t split = input.find('\0');
  tarn::fuzz::WriteFile(file, input.substr(0, split));
  if (split != std::string_view::npos) {
    std::filesystem::path backup = file;
    backup += ".bak";
    tarn::fuzz::WriteFile(backup, input.substr(split + 1));
  }

  tarn::Log log;
  int errors = 0;
  log.AddSink([&errors](const tarn::LogEntry& e) {
    if (e.level == tarn::LogLevel::Error) ++errors;
  });
  tarn::PreferenceStore store(log);
  store.Open(file);
  // A file the store rejects is moved aside, so one still in place must have been read
  // without complaint; otherwise the next flush would make it the backup.
  if (errors > 0 && std::filesystem::exists(file, ec))
    tarn::fuzz::Fail("a rejected preference file was left in place");
  for (const std::string_view key : kKeys) {
    static_cast<void>(store.HasKey(key));
    static_cast<void>(store.GetInt(key));
    static_cast<void>(store.GetFloat(key));
    static_cast<void>(store.GetString(key));
  }
  const int count = store.GetInt("fuzz.count");
  store.SetInt("fuzz.count", count == std::numeric_limits<int>::max() ? 0 : count + 1);
  // Bytes of the input as a string value: refused unless valid UTF-8, which the check
  // below sees either way.
  store.SetString("fuzz.text", std::string(input.substr(0, 16)));
  if (!store.Flush()) tarn::fuzz::Fail("flush failed in a writable folder");

  tarn::PreferenceStore reopened(log);
  reopened.Open(file);
  ExpectSame(store, reopened, "after a flush and a fresh open");
  store.Open(file);
  ExpectSame(reopened, store, "after opening the same file again");
  return 0;
}
