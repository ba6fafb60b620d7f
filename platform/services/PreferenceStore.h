#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace tarn {

class Log;

// The game's preferences: ints, floats and strings by key, kept in a file.
//
// Each type has its own map: a key stored as a float is not an int, so GetInt on it returns the
// default; setting a key with one type removes it from the others.
//
// Writes change memory at once and mark the store dirty; Flush (called by the engine after any
// frame that changed something, at exit, and by the destructor) writes the file.
//
// Files beside "<name>" (all in its folder):
//   <name>.tmp            the next version while it is written and synced
//   <name>.bak            the version before the current one
//   <name>.bak.new        the backup while it is made (a leftover is removed)
//   <name>.broken         the newest file that did not load, set aside;
//   <name>.broken.1 .. 4  older ones, newest first (older than the fifth are dropped)
// A flush writes and syncs "<name>.tmp", makes the current main file the backup (a hard link, or
// a synced copy where links fail, renamed over the old backup), then renames "<name>.tmp" over
// "<name>" and syncs the folder. There is a whole main file at every moment once one was written,
// and a main file known to be broken never becomes the backup.
//
// File format (UTF-8 JSON):
//   {"version": 1, "ints": {"k": 1}, "floats": {"k": 0.5}, "strings": {"k": "s"}}
// "version" must be 1. "ints" values must be whole numbers within int range, "floats" values
// numbers within float range, "strings" values strings. A missing section is empty. A file
// that loads with any of these is still taken, each logged as a warning with its place:
//   - another top-level member: not read, and written back as it was by every flush
//     (DeleteAll leaves it too);
//   - a name given twice in one object: the last is read and kept, the others are lost;
//   - a key in more than one section: each is read by its own type's Get, all are written
//     back, and the next Set or DeleteKey of that key keeps only what it writes.
//
// Open never throws and never fails. It takes the first of these that loads completely:
//   1. "<name>";
//   2. "<name>.tmp": a complete write that was not yet renamed; it is renamed over a missing
//      main file at once;
//   3. "<name>.bak";
//   4. nothing: an empty store.
// A file does not load when it is no JSON, holds a NUL byte, nests past JsonReader::kMaxDepth,
// is larger than 256 MiB or unreadable, or breaks the format above (a missing or newer "version"
// included). A main file that exists but does not load is logged with its problem and place
// (none for the whole document), and moved aside as "<name>.broken"; one that is no regular file
// is left where it is; a backup that does not load is logged; a temporary file that does not
// load is an unfinished write and passed over quietly. Whatever was taken from 2 or 3 is written
// as the main file at the next flush. Single-threaded; one process per folder (see DataFolder).
class PreferenceStore {
 public:
  using WriteObserver = std::function<void(const std::string& key, const nlohmann::json& value)>;

  // `log` receives every file problem and must outlive the store.
  explicit PreferenceStore(Log& log);
  // Flushes pending changes.
  ~PreferenceStore();

  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // Replaces the contents with those of `file` (or of its backup, or nothing, see above) and
  // makes it the target of later flushes. Pending changes for a previously opened file are
  // flushed to that file first. A store never opened lives in memory only.
  void Open(std::filesystem::path file);

  int GetInt(std::string_view key, int def = 0) const;
  float GetFloat(std::string_view key, float def = 0) const;
  std::string GetString(std::string_view key, std::string def = {}) const;

  void SetInt(std::string_view key, int value);
  // Non-finite values cannot be stored in the file: they are refused with a logged error.
  void SetFloat(std::string_view key, float value);
  // Keys and strings must be valid UTF-8; anything else is refused with a logged error.
  void SetString(std::string_view key, std::string value);

  // Whether the key holds a value of any type.
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Called after every accepted Set with the new value (json int, float or string) and for every
  // key removed by DeleteKey or DeleteAll with null.
  void SetWriteObserver(WriteObserver observer);

  // True when memory holds changes the file does not. Setting a key to the value it already has
  // is not a change.
  bool Dirty() const { return dirty_; }

  // Writes the file if dirty, creating its folder if needed. On failure keeps everything in
  // memory and dirty so a later flush retries, and logs an error naming the file and the OS
  // error; the same failure again is not logged again until a flush succeeds or fails
  // differently. Returns false only when writing failed; a store never opened has no file and
  // returns true.
  bool Flush();

  // True when the latest flush that had something to write failed and nothing has been written
  // since: memory holds changes that may be lost.
  bool LastFlushFailed() const { return !lastFailure_.empty(); }
  // What that flush ran into ("cannot write '<file>': ..."); empty when it did not fail.
  const std::string& LastFlushFailure() const { return lastFailure_; }

  // The file given to Open; empty if never opened.
  const std::filesystem::path& File() const { return file_; }

 private:
  using IntMap = std::map<std::string, int, std::less<>>;
  using FloatMap = std::map<std::string, float, std::less<>>;
  using StringMap = std::map<std::string, std::string, std::less<>>;

  // Unreadable: something other than a regular file, or one that cannot be looked at; it is left
  // where it is. Broken: a regular file that does not load, for whatever reason.
  enum class LoadResult { Loaded, Missing, Unreadable, Broken };

  // Loads one file into the maps when it is complete and valid; otherwise leaves them alone and
  // sets `problem` to a message naming the file (and where it can, the place).
  LoadResult Load(const std::filesystem::path& file, std::string& problem);
  // Moves the broken main file to "<name>.broken", shifting older ones; false if it stayed.
  bool SetAsideBroken();
  // Renames a recovered "<name>.tmp" over the missing main file; false if that failed.
  bool Promote(const std::filesystem::path& temporary);
  bool CheckKey(std::string_view key, const char* setter);
  void Notify(const std::string& key, const nlohmann::json& value);
  // Empty on success, else the failure (without the "Preferences: " prefix).
  std::string WriteFile();
  std::string KeepBackup();

  Log& log_;
  std::filesystem::path file_;
  IntMap ints_;
  FloatMap floats_;
  StringMap strings_;
  // Top-level members of the file that are not ours, as JSON text by name.
  std::map<std::string, std::string, std::less<>> unread_;
  WriteObserver observer_;
  bool dirty_ = false;
  // The main file is known to be broken but could not be moved aside; it must not become the
  // backup at the next flush.
  bool mainBroken_ = false;
  // The failure of the latest flush, already logged; empty after a success.
  std::string lastFailure_;
};

}  // namespace tarn
