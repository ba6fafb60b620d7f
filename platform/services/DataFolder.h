#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace tarn {

// The folder of the game's stored data (preferences and whatever joins them), held by one
// process at a time: two games writing the same files would undo each other's writes.
//
// Taking it creates the folder (and its parents) if needed and takes an exclusive lock on the
// file "tarn.lock" inside it, held until the DataFolder dies. Outside tools can take the same lock
// (flock(2) on POSIX; an exclusive open on Windows) to keep the game away while they work.
// The lock file itself is left in place; it holds nothing.
class DataFolder {
 public:
  static constexpr const char* kLockName = "tarn.lock";

  // The held folder, or nullopt with `error` set to a message naming the folder (or its lock
  // file) and the problem: not a folder, cannot be created, or in use by another process.
  static std::optional<DataFolder> Take(std::filesystem::path folder, std::string& error);

  DataFolder(DataFolder&& other) noexcept;
  DataFolder& operator=(DataFolder&& other) noexcept;
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;
  // Releases the lock.
  ~DataFolder();

  const std::filesystem::path& Path() const { return folder_; }
  // Where the preference store lives.
  std::filesystem::path PrefsFile() const { return folder_ / "prefs.json"; }
  std::filesystem::path LockFile() const { return folder_ / kLockName; }

 private:
  DataFolder(std::filesystem::path folder, int lock) : folder_(std::move(folder)), lock_(lock) {}
  void Release();

  std::filesystem::path folder_;
  int lock_ = -1;  ///< descriptor of the open, locked lock file; -1 once moved from
};

}  // namespace tarn
