/*
 * Claims a data folder for one process by holding a locked file inside it for as long as the
 * object lives. Take checks the path, creates the folder if needed and then locks; a failure at
 * any step gives nullopt and a message in `error`. The object owns the descriptor in lock_, where
 * -1 means nothing is held, and a move hands it over so that it is closed only once.
 */
#include "platform/services/DataFolder.h"

#include <cerrno>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

#include "platform/services/PathText.h"

namespace tarn {

namespace fs = std::filesystem;

namespace {

// Opens and locks `file`; the descriptor, or -1 with the errno in `error` and `busy` telling
// whether another process holds the lock.
int OpenLocked(const fs::path& file, int& error, bool& busy) {
  busy = false;
#ifdef _WIN32
  // Denying every other open is the lock on Windows.
  int fd = -1;
  error = _wsopen_s(&fd, file.c_str(), _O_RDWR | _O_CREAT | _O_NOINHERIT, _SH_DENYRW,
                    _S_IREAD | _S_IWRITE);
  if (error != 0) {
    busy = error == EACCES;
    return -1;
  }
  return fd;
#else
  // O_CLOEXEC matters for the lock: a program started from here would otherwise inherit the
  // descriptor and could keep the flock held after this process has closed its own.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = errno;
    return -1;
  }
  // LOCK_NB makes a held lock fail at once instead of waiting for the other process to end.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved before close, which may overwrite errno.
    error = errno;
    busy = error == EWOULDBLOCK;
    ::close(fd);
    return -1;
  }
  return fd;
#endif
}

void CloseLocked(int fd) {
#ifdef _WIN32
  _close(fd);
#else
  ::close(fd);  // releases the flock
#endif
}

}  // namespace

std::optional<DataFolder> DataFolder::Take(fs::path folder, std::string& error) {
  std::error_code status;
  const fs::file_type type = fs::status(folder, status).type();
  // A missing folder may set `status` too, but it is no failure here: it is created below.
  if (type != fs::file_type::not_found && status) {
    error = "cannot use the data folder " + QuotedPath(folder) + ": " + status.message();
    return std::nullopt;
  }
  if (type != fs::file_type::not_found && type != fs::file_type::directory) {
    error = "the data folder " + QuotedPath(folder) + " is " +
            (type == fs::file_type::regular ? "a file" : "not a folder");
    return std::nullopt;
  }
  std::error_code created;
  // Makes missing parents as well, and reports no error for a folder that already exists.
  fs::create_directories(folder, created);
  if (created) {
    error = "cannot create the data folder " + QuotedPath(folder) + ": " + created.message();
    return std::nullopt;
  }

  const fs::path lockFile = folder / kLockName;
  int lockErrno = 0;
  bool busy = false;
  const int lock = OpenLocked(lockFile, lockErrno, busy);
  if (lock < 0) {
    error = busy ? "the data folder " + QuotedPath(folder) +
                       " is in use by another game (its lock file " + QuotedPath(lockFile) +
                       " is held)"
                 : "cannot lock the data folder " + QuotedPath(folder) + ": " +
                       QuotedPath(lockFile) + ": " + ErrnoText(lockErrno);
    return std::nullopt;
  }
  return DataFolder(std::move(folder), lock);
}

DataFolder::DataFolder(DataFolder&& other) noexcept
    : folder_(std::move(other.folder_)), lock_(std::exchange(other.lock_, -1)) {}

DataFolder& DataFolder::operator=(DataFolder&& other) noexcept {
  // Without this check, assigning an object to itself would release the very lock it should keep.
  if (this != &other) {
    Release();
    folder_ = std::move(other.folder_);
    lock_ = std::exchange(other.lock_, -1);
  }
  return *this;
}

DataFolder::~DataFolder() {
  Release();
}

void DataFolder::Release() {
  // lock_ becomes -1 as the descriptor is closed, so a second Release does nothing.
  if (lock_ >= 0) CloseLocked(std::exchange(lock_, -1));
}

}  // namespace tarn
