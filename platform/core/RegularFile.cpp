/*
 * Reads a file in one pass and reports failure as text, with empty meaning success. The type is
 * checked by path before the open and again on the open descriptor, and the size is checked before
 * and during the read.
 */
#include "platform/core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace tarn {

namespace fs = std::filesystem;

namespace {

std::string Reason(int error) {
  return std::error_code(error, std::generic_category()).message();
}

const char* Describe(fs::file_type type) {
  switch (type) {
    case fs::file_type::directory:
      return "a folder";
    case fs::file_type::fifo:
      return "a named pipe";
    case fs::file_type::socket:
      return "a socket";
    case fs::file_type::block:
      return "a block device";
    case fs::file_type::character:
      return "a character device";
    default:
      return "something other than a regular file";
  }
}

// Closes the descriptor however the read ends.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    // A failed open gives -1, which is not closed.
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::string RegularFile::Read(const fs::path& path, int64_t maxBytes, std::string& text) {
  std::error_code ec;
  const fs::file_type type = fs::status(path, ec).type();
  // Tested before ec, because a missing file can set ec as well.
  if (type == fs::file_type::not_found) return "file not found";
  if (ec) return "cannot read: " + ec.message();
  if (type != fs::file_type::regular)
    return std::string("expected a file, found ") + Describe(type);
  // Non-blocking, so that a file replaced by a pipe since the check cannot hang us.
  const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.Get() < 0) return "cannot read: " + Reason(errno);
  struct stat info {};
  // Asks the descriptor and not the path, so the answer holds for the very file that is read, even
  // if the path was replaced after the first check.
  if (::fstat(fd.Get(), &info) != 0) return "cannot read: " + Reason(errno);
  if (!S_ISREG(info.st_mode)) return "expected a file, found something else";
  if (info.st_size > maxBytes)
    return "the file is larger than " + std::to_string(maxBytes >> 20) + " MiB";
  // Failures up to here leave the caller's text as it was; a later one leaves what was read so
  // far.
  text.clear();
  text.reserve(static_cast<size_t>(info.st_size));
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      // A signal interrupted the read before it got any data, so it is tried again.
      if (errno == EINTR) continue;
      return "cannot read: " + Reason(errno);
    }
    text.append(buffer, static_cast<size_t>(n));
    // A file that grows while it is read stops at the limit all the same.
    if (static_cast<int64_t>(text.size()) > maxBytes)
      return "the file is larger than " + std::to_string(maxBytes >> 20) + " MiB";
  }
  return {};
}

}  // namespace tarn
