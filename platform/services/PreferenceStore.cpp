#include "platform/services/PreferenceStore.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include "platform/content/JsonReader.h"
#include "platform/core/FloatText.h"
#include "platform/core/QuotedText.h"
#include "platform/core/RegularFile.h"
#include "platform/services/Log.h"
#include "platform/services/PathText.h"

namespace tarn {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A store is small; a file far beyond this one is no store of ours.
constexpr int64_t kMaxFileBytes = int64_t{256} << 20;

// WriteFile writes this number and Load demands it. Raising it makes files with the old number
// malformed, so they would be set aside as broken unless Load is taught to accept them.
constexpr int kFormatVersion = 1;

// Appends to the name itself, where the / operator would start a new path element: "d/prefs.json"
// with ".tmp" gives "d/prefs.json.tmp". The result stays in the same folder, which the later
// renames rely on.
fs::path WithSuffix(const fs::path& file, const char* suffix) {
  fs::path result = file;
  result += suffix;
  return result;
}

// A JSON Pointer segment, escaped as content messages escape theirs, so that a key with a
// line break in it still makes a one-line message.
std::string PointerSegment(std::string_view key) {
  std::string segment;
  AppendPathSegment(segment, key);
  return segment;
}

// Lets the JSON library judge: dump() throws on a string that is not valid UTF-8. This is the same
// test the text would meet when the file is written.
bool IsUtf8(std::string_view text) {
  try {
    (void)json(std::string(text)).dump();
    return true;
  } catch (const json::exception&) {
    return false;
  }
}

// "'<file>' at <path>: <message>", or without the place for the whole document.
std::string Placed(const fs::path& file, const std::string& path, const std::string& message) {
  return QuotedPath(file) + (path.empty() ? "" : " at " + path) + ": " + message;
}

// The maps compare with std::less<>, so a string_view is looked up without building a string. The
// result lets callers tell a real removal from a key that was not there.
template <class Map>
bool EraseKey(Map& map, std::string_view key) {
  const auto it = map.find(key);
  if (it == map.end()) return false;
  map.erase(it);
  return true;
}

// Stores `value`; true if that changed the map.
template <class Map, class Value, class Same>
bool Put(Map& map, std::string_view key, Value value, Same same) {
  const auto it = map.find(key);
  if (it == map.end()) {
    map.emplace(std::string(key), std::move(value));
    return true;
  }
  // An equal value is reported as no change, which keeps a repeated Set from making the store
  // dirty.
  if (same(it->second, value)) return false;
  it->second = std::move(value);
  return true;
}

// Syncs only what has already reached the operating system, so the caller must fflush the stream
// first.
bool SyncFile(std::FILE* file) {
#ifdef _WIN32
  return _commit(_fileno(file)) == 0;
#else
  return fsync(fileno(file)) == 0;
#endif
}

// Makes the renames in `folder` durable. On failure returns the errno, else 0.
int SyncFolder(const fs::path& folder) {
#ifdef _WIN32
  (void)folder;
  return 0;
#else
  // A bare file name such as "prefs.json" has an empty parent path, which stands for the current
  // folder.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return errno;
  // errno is saved before close, which could overwrite it.
  const int result = fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return result;
#endif
}

// Writes `text` as `file` and syncs it. Empty on success, else the failure.
std::string WriteSynced(const fs::path& file, const std::string& text) {
  // The names written are the store's own scratch files: a pipe or a device left under one
  // goes, else opening it could block the game for ever.
  std::error_code ec;
  // symlink_status looks at the name itself, so a symbolic link is removed rather than written
  // through. A folder is left alone, and fopen then reports the problem.
  const fs::file_type type = fs::symlink_status(file, ec).type();
  if (type != fs::file_type::regular && type != fs::file_type::not_found &&
      type != fs::file_type::directory)
    fs::remove(file, ec);
  std::FILE* out = std::fopen(file.string().c_str(), "wb");
  if (out == nullptr) return "cannot create " + QuotedPath(file) + ": " + ErrnoText(errno);
  // The order matters: all bytes go to the stream, then from its buffer to the system, then to the
  // disk. The first step that fails skips the rest.
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size() &&
                       std::fflush(out) == 0 && SyncFile(out);
  // Taken before fclose, which may change errno. The stream is closed whether or not the writing
  // worked.
  const int writeErrno = errno;
  const bool closed = std::fclose(out) == 0;
  if (!written) return "writing " + QuotedPath(file) + " failed: " + ErrnoText(writeErrno);
  if (!closed) return "closing " + QuotedPath(file) + " failed: " + ErrnoText(errno);
  return {};
}

// Counts the plain ".broken" name too, so the numbered ones run from 1 to 4.
constexpr int kBrokenKept = 5;

// Age 0 is the newest: "prefs.json.broken"; age 2 gives "prefs.json.broken.2".
fs::path BrokenName(const fs::path& file, int age) {
  fs::path name = WithSuffix(file, ".broken");
  if (age > 0) name += "." + std::to_string(age);
  return name;
}

}  // namespace

PreferenceStore::PreferenceStore(Log& log) : log_(log) {}

PreferenceStore::~PreferenceStore() {
  Flush();
}

void PreferenceStore::Open(fs::path file) {
  if (dirty_ && !file_.empty()) Flush();
  ints_.clear();
  floats_.clear();
  strings_.clear();
  unread_.clear();
  dirty_ = false;
  mainBroken_ = false;
  lastFailure_.clear();
  file_ = std::move(file);

  try {
    std::string problem;
    const LoadResult main = Load(file_, problem);
    if (main == LoadResult::Loaded) return;
    if (main != LoadResult::Missing) {
      log_.Error("Preferences: " + problem);
      mainBroken_ = main != LoadResult::Broken || !SetAsideBroken();
    }

    const fs::path temporary = WithSuffix(file_, ".tmp");
    const LoadResult fromTemporary = Load(temporary, problem);
    if (fromTemporary == LoadResult::Loaded) {
      log_.Debug("Preferences: restored from the unfinished write " + QuotedPath(temporary));
      dirty_ = mainBroken_ || !Promote(temporary);
      return;
    }
    if (fromTemporary != LoadResult::Missing) log_.Debug("Preferences: passed over " + problem);

    const fs::path backup = WithSuffix(file_, ".bak");
    const LoadResult fromBackup = Load(backup, problem);
    if (fromBackup == LoadResult::Loaded) {
      // The main file is missing or bad; write it again at the next flush.
      dirty_ = true;
      log_.Debug("Preferences: restored from " + QuotedPath(backup));
      return;
    }
    if (fromBackup != LoadResult::Missing) log_.Error("Preferences: " + problem);
    if (main != LoadResult::Missing) log_.Debug("Preferences: starting from defaults");
  } catch (const std::exception& exception) {
    // Only allocation failures should get here; an empty store is still usable.
    ints_.clear();
    floats_.clear();
    strings_.clear();
    unread_.clear();
    log_.Error("Preferences: cannot open " + QuotedPath(file_) + ": " + exception.what());
  }
}

bool PreferenceStore::SetAsideBroken() {
  std::error_code error;
  // Oldest first, so that each rename moves into a free name; the oldest kept is replaced.
  for (int age = kBrokenKept - 1; age > 0; --age) {
    // With five kept, ".broken.3" moves to ".broken.4" first and ".broken" to ".broken.1" last.
    // Gaps are skipped and a failed shift does not stop the rest; only the final rename of the
    // main file decides the result.
    if (fs::exists(BrokenName(file_, age - 1), error)) {
      fs::rename(BrokenName(file_, age - 1), BrokenName(file_, age), error);
    }
  }
  const fs::path broken = BrokenName(file_, 0);
  fs::rename(file_, broken, error);
  if (error) {
    log_.Error("Preferences: cannot move " + QuotedPath(file_) + " to " + QuotedPath(broken) +
               ": " + error.message());
    return false;
  }
  log_.Debug("Preferences: moved the broken file aside as " + QuotedPath(broken));
  return true;
}

bool PreferenceStore::Promote(const fs::path& temporary) {
  std::error_code error;
  fs::rename(temporary, file_, error);
  if (error) {
    log_.Debug("Preferences: cannot rename " + QuotedPath(temporary) + " over " +
               QuotedPath(file_) + ": " + error.message() + "; it is written at the next flush");
    return false;
  }
  // The rename has worked by now, but it may not survive a power cut until the folder is synced.
  // False makes Open mark the store dirty, so the same contents are written once more.
  if (const int syncErrno = SyncFolder(file_.parent_path()); syncErrno != 0) {
    log_.Debug("Preferences: cannot sync the folder of " + QuotedPath(file_) + ": " +
               ErrnoText(syncErrno) + "; it is written again at the next flush");
    return false;
  }
  return true;
}

PreferenceStore::LoadResult PreferenceStore::Load(const fs::path& file, std::string& problem) {
  std::error_code statusError;
  const fs::file_status status = fs::status(file, statusError);
  if (status.type() == fs::file_type::not_found) return LoadResult::Missing;
  if (statusError) {
    problem = "cannot read " + QuotedPath(file) + ": " + statusError.message();
    return LoadResult::Unreadable;
  }
  std::string text;
  // A pipe or a device in its place is no store: refused before it is opened, so that it
  // cannot hang the game, and left where it is. A regular file that cannot be read (too large,
  // say) may still be the player's: it is set aside like any other that does not load.
  if (std::string why = RegularFile::Read(file, kMaxFileBytes, text); !why.empty()) {
    problem = "cannot read " + QuotedPath(file) + ": " + why;
    return status.type() == fs::file_type::regular ? LoadResult::Broken : LoadResult::Unreadable;
  }

  auto fail = [&](const std::string& path, const std::string& what) {
    problem = Placed(file, path, what);
    return LoadResult::Broken;
  };

  // The content reader, so that stored data meets the same limits as authored data: a nesting
  // that would overflow the stack of every later walk, or a NUL byte that hides what follows it,
  // makes a file that does not load.
  json root;
  ProblemList parseProblems;
  if (!JsonReader::Parse(text, file.string(), root, parseProblems)) {
    const Problem& fatal = parseProblems.back();
    return fail(fatal.path, fatal.message);
  }

  auto typeName = [](const json& value) { return std::string(value.type_name()); };
  if (!root.is_object()) return fail("", "expected an object, got " + typeName(root));

  const auto version = root.find("version");
  if (version == root.end()) return fail("/version", "missing");
  if (!version->is_number_integer() || version->get<std::int64_t>() != kFormatVersion) {
    return fail("/version", "unsupported version " + version->dump());
  }

  IntMap ints;
  FloatMap floats;
  StringMap strings;
  for (const char* section : {"ints", "floats", "strings"}) {
    const auto found = root.find(section);
    if (found == root.end()) continue;
    const std::string sectionPath = PointerSegment(section);
    if (!found->is_object()) {
      return fail(sectionPath, "expected an object, got " + typeName(*found));
    }
    for (const auto& [key, value] : found->items()) {
      const std::string where = sectionPath + PointerSegment(key);
      if (section[0] == 'i') {
        if (!value.is_number_integer()) {
          return fail(where, "expected a whole number, got " + typeName(value));
        }
        const bool fits = value.is_number_unsigned()
                              ? value.get<std::uint64_t>() <=
                                    static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                              : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                    value.get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) return fail(where, value.dump() + " is out of int range");
        ints.emplace(key, static_cast<int>(value.get<std::int64_t>()));
      } else if (section[0] == 'f') {
        if (!value.is_number()) return fail(where, "expected a number, got " + typeName(value));
        const double number = value.get<double>();
        if (!(std::fabs(number) < kFloatOverflow)) {
          return fail(where, value.dump() + " is out of float range");
        }
        floats.emplace(key, static_cast<float>(number));
      } else {
        if (!value.is_string()) return fail(where, "expected a string, got " + typeName(value));
        strings.emplace(key, value.get<std::string>());
      }
    }
  }

  // Kept for the next write as they were, so that a newer game's members outlive this one.
  std::map<std::string, std::string, std::less<>> unread;
  for (const auto& [key, value] : root.items())
    if (key != "version" && key != "ints" && key != "floats" && key != "strings")
      unread.emplace(key, value.dump());

  // Nothing dropped or shadowed as the file is read goes unsaid.
  std::vector<std::string> warnings;
  // The reader names each repetition; one warning a name is enough.
  std::set<std::string> repeated;
  for (const Problem& duplicate : parseProblems)
    if (repeated.insert(duplicate.path).second)
      warnings.push_back(
          Placed(file, duplicate.path, "given more than once; only the last is read and kept"));
  for (const auto& member : unread)
    warnings.push_back(Placed(file, PointerSegment(member.first),
                              "not a member of a version " + std::to_string(kFormatVersion) +
                                  " file; kept as it is, not read"));
  auto alsoAt = [&](const char* section, std::string_view key, const char* other) {
    warnings.push_back(Placed(file, PointerSegment(section) + PointerSegment(key),
                              "also stored at " + PointerSegment(other) + PointerSegment(key) +
                                  "; each is read as its own type, and the next write of the key "
                                  "keeps only the type written"));
  };
  for (const auto& entry : floats)
    if (ints.contains(entry.first)) alsoAt("floats", entry.first, "ints");
  for (const auto& entry : strings) {
    if (ints.contains(entry.first)) alsoAt("strings", entry.first, "ints");
    if (floats.contains(entry.first)) alsoAt("strings", entry.first, "floats");
  }

  ints_ = std::move(ints);
  floats_ = std::move(floats);
  strings_ = std::move(strings);
  unread_ = std::move(unread);
  for (const std::string& warning : warnings) log_.Warning("Preferences: " + warning);
  return LoadResult::Loaded;
}

int PreferenceStore::GetInt(std::string_view key, int def) const {
  const auto it = ints_.find(key);
  return it == ints_.end() ? def : it->second;
}

float PreferenceStore::GetFloat(std::string_view key, float def) const {
  const auto it = floats_.find(key);
  return it == floats_.end() ? def : it->second;
}

std::string PreferenceStore::GetString(std::string_view key, std::string def) const {
  const auto it = strings_.find(key);
  return it == strings_.end() ? def : it->second;
}

// Refusing bad text here keeps it out of the maps. Once inside, a single such key would make
// dump() throw in WriteFile, and no flush of the store could succeed. `setter` is only the name
// shown in the message.
bool PreferenceStore::CheckKey(std::string_view key, const char* setter) {
  if (IsUtf8(key)) return true;
  log_.Error(std::string("Preferences: ") + setter + " refused a key that is not valid UTF-8");
  return false;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  if (!CheckKey(key, "SetInt")) return;
  bool changed = EraseKey(floats_, key);
  // The call stands left of || so that it runs even when `changed` is already true; the other way
  // round, the key could stay in a second map.
  changed = EraseKey(strings_, key) || changed;
  changed = Put(ints_, key, value, std::equal_to<>()) || changed;
  if (changed) dirty_ = true;
  // Runs after the maps and dirty_ are up to date, so an observer that reads the store sees the
  // new value. It is called even when the value was the same as before.
  Notify(std::string(key), value);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
  if (!CheckKey(key, "SetFloat")) return;
  if (!std::isfinite(value)) {
    log_.Error("Preferences: SetFloat refused a non-finite value for " + Quoted(key));
    return;
  }
  bool changed = EraseKey(ints_, key);
  changed = EraseKey(strings_, key) || changed;
  // Bitwise, so that 0 and -0 count as different values.
  auto same = [](float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
  };
  changed = Put(floats_, key, value, same) || changed;
  if (changed) dirty_ = true;
  Notify(std::string(key), FloatJson(value));
}

void PreferenceStore::SetString(std::string_view key, std::string value) {
  if (!CheckKey(key, "SetString")) return;
  if (!IsUtf8(value)) {
    log_.Error("Preferences: SetString refused a value that is not valid UTF-8 for " + Quoted(key));
    return;
  }
  bool changed = EraseKey(ints_, key);
  changed = EraseKey(floats_, key) || changed;
  json observed = value;
  changed = Put(strings_, key, std::move(value), std::equal_to<>()) || changed;
  if (changed) dirty_ = true;
  Notify(std::string(key), observed);
}

bool PreferenceStore::HasKey(std::string_view key) const {
  return ints_.contains(key) || floats_.contains(key) || strings_.contains(key);
}

void PreferenceStore::DeleteKey(std::string_view key) {
  bool removed = EraseKey(ints_, key);
  removed = EraseKey(floats_, key) || removed;
  removed = EraseKey(strings_, key) || removed;
  // Deleting an absent key neither marks the store dirty nor reaches the observer.
  if (!removed) return;
  dirty_ = true;
  Notify(std::string(key), nullptr);
}

void PreferenceStore::DeleteAll() {
  // The keys are copied out before the maps are cleared, because the observer is told about them
  // afterwards, when the store is already empty.
  std::vector<std::string> keys;
  for (const auto& entry : ints_) keys.push_back(entry.first);
  for (const auto& entry : floats_) keys.push_back(entry.first);
  for (const auto& entry : strings_) keys.push_back(entry.first);
  ints_.clear();
  floats_.clear();
  strings_.clear();
  if (keys.empty()) return;
  dirty_ = true;
  // Gives one order across the three types: ints "b" and strings "a" are reported as "a", then
  // "b".
  std::sort(keys.begin(), keys.end());
  for (const std::string& key : keys) Notify(key, nullptr);
}

// There is one observer at a time: a new one replaces the old, and an empty function turns the
// calls off.
void PreferenceStore::SetWriteObserver(WriteObserver observer) {
  observer_ = std::move(observer);
}

void PreferenceStore::Notify(const std::string& key, const json& value) {
  if (observer_) observer_(key, value);
}

bool PreferenceStore::Flush() {
  // A store without a file reports success but stays dirty, as its changes exist only in memory.
  if (!dirty_ || file_.empty()) return true;
  std::string failure;
  // Turns exceptions, such as a failed allocation, into an ordinary failure. Flush also runs in
  // the destructor, where an escaping exception would end the program.
  try {
    failure = WriteFile();
  } catch (const std::exception& exception) {
    failure = "cannot write " + QuotedPath(file_) + ": " + exception.what();
  }
  if (failure.empty()) {
    // Cleared only after the whole sequence, folder sync included, so a failure at any step leaves
    // the changes to be tried again.
    dirty_ = false;
    lastFailure_.clear();
    return true;
  }
  // The engine retries every frame; a failure that persists is worth one line, not one a frame.
  if (failure != lastFailure_) log_.Error("Preferences: " + failure);
  lastFailure_ = std::move(failure);
  return false;
}

std::string PreferenceStore::WriteFile() {
  const fs::path folder = file_.parent_path();
  const fs::path temporary = WithSuffix(file_, ".tmp");
  std::error_code error;
  const std::string failed = "cannot write " + QuotedPath(file_) + ": ";

  if (!folder.empty()) {
    fs::create_directories(folder, error);
    if (error) {
      return failed + "cannot create folder " + QuotedPath(folder) + ": " + error.message();
    }
  }

  json root = {{"version", kFormatVersion},
               {"ints", json::object()},
               {"floats", json::object()},
               {"strings", json::object()}};
  for (const auto& [key, value] : ints_) root["ints"][key] = value;
  for (const auto& [key, value] : floats_) root["floats"][key] = FloatJson(value);
  for (const auto& [key, value] : strings_) root["strings"][key] = value;
  for (const auto& [key, text] : unread_) root[key] = json::parse(text);
  const std::string text = root.dump(2) + "\n";

  auto cleanUp = [&](const std::string& what) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return failed + what;
  };

  if (std::string written = WriteSynced(temporary, text); !written.empty()) {
    return cleanUp(written);
  }
  // A broken main file must not replace a good backup.
  if (!mainBroken_) {
    if (std::string kept = KeepBackup(); !kept.empty()) return cleanUp(kept);
  }
  // One rename: the main name always holds either the old or the new version.
  fs::rename(temporary, file_, error);
  if (error)
    return cleanUp("cannot rename " + QuotedPath(temporary) + " over it: " + error.message());
  mainBroken_ = false;

  if (const int syncErrno = SyncFolder(folder); syncErrno != 0) {
    return "cannot sync the folder of " + QuotedPath(file_) + ": " + ErrnoText(syncErrno);
  }
  return {};
}

std::string PreferenceStore::KeepBackup() {
  std::error_code error;
  // No main file, as on the first write, means nothing to back up and counts as success; only a
  // failed check stops the write.
  if (!fs::exists(file_, error)) {
    return error ? "cannot check " + QuotedPath(file_) + ": " + error.message() : std::string();
  }
  const fs::path backup = WithSuffix(file_, ".bak");
  // Made under its own name and renamed, so the old backup stays whole until the new one is.
  const fs::path fresh = WithSuffix(file_, ".bak.new");
  // A hard link cannot be made over an existing name, so a leftover has to go first. If there is
  // none, nothing happens.
  fs::remove(fresh, error);
  // The link gives the current contents a second name without copying them. When the new version
  // is later renamed over the main name, only that name changes, and the old contents live on
  // under the backup's.
  fs::create_hard_link(file_, fresh, error);
  if (error) {
    // Some file systems have no hard links: a synced copy does the same.
    std::string text;
    if (std::string why = RegularFile::Read(file_, kMaxFileBytes, text); !why.empty())
      return "cannot copy it to " + QuotedPath(fresh) + ": " + why;
    if (std::string copied = WriteSynced(fresh, text); !copied.empty()) {
      fs::remove(fresh, error);
      return copied;
    }
  }
  // On POSIX, renaming between two links to the same file does nothing and succeeds. That happens
  // when an earlier flush made this backup but failed before replacing the main file; `fresh` then
  // remains and the next call removes it.
  fs::rename(fresh, backup, error);
  if (error) {
    std::error_code ignored;
    fs::remove(fresh, ignored);
    return "cannot rename " + QuotedPath(fresh) + " over " + QuotedPath(backup) + ": " +
           error.message();
  }
  return {};
}

}  // namespace tarn
