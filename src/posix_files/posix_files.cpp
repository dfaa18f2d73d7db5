#include "posix_files/posix_files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "posix_files/errno_map.h"
#include "posix_files/write_all.h"

namespace quorvath::posix_files {

using console::ErrorCode;
using console::OpenOutcome;
using console::OpenResult;

namespace {

constexpr int safeFlags = O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK;

ErrorCode lastError() {
  return errorCodeFor(errno);
}

// What a failed open of the name means. ENXIO comes from a FIFO or socket opened without
// waiting, and from a device node whose driver is missing: only the name's kind tells them apart.
ErrorCode openError(const std::string& path) {
  const int failure = errno;
  struct stat info {};
  if (failure == ENXIO && ::lstat(path.c_str(), &info) == 0 &&
      (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))) {
    return ErrorCode::DeviceUnavailable;
  }
  return errorCodeFor(failure);
}

}  // namespace

PosixFileSystem::PosixFileSystem() {
  signal(SIGXFSZ, SIG_IGN);
}

OpenResult PosixFileSystem::openExisting(std::string_view name) {
  const std::string path(name);
  int fd = -1;
  do {
    fd = ::open(path.c_str(), safeFlags);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    // In a working directory that was removed, creating it fails too, with "Path not found".
    if (errno == ENOENT) return OpenResult{OpenOutcome::Missing, -1, ErrorCode::None};
    return OpenResult{OpenOutcome::Failed, -1, openError(path)};
  }
  // A hard link, a device or anything else that is not a plain file of its own is refused
  // before a byte is written.
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1) {
    ::close(fd);
    return OpenResult{OpenOutcome::Failed, -1, ErrorCode::PathFileAccessError};
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
    const ErrorCode code = lastError();
    ::close(fd);
    return OpenResult{OpenOutcome::Failed, -1, code};
  }
  return OpenResult{OpenOutcome::Opened, fd, ErrorCode::None};
}

ErrorCode PosixFileSystem::create(std::string_view name) {
  const std::string path(name);
  int fd = -1;
  do {
    fd = ::open(path.c_str(), safeFlags | O_CREAT | O_EXCL, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    // Someone made it in the meantime: the reopen that follows checks what it is.
    if (errno == EEXIST) return ErrorCode::None;
    // No room for one more file where it would go: the directory, not the data, is full.
    if (errno == ENOSPC || errno == EDQUOT) return ErrorCode::TooManyFiles;
    return openError(path);
  }
  if (::close(fd) != 0) return lastError();
  return ErrorCode::None;
}

ErrorCode PosixFileSystem::truncate(console::FileHandle file) {
  while (::ftruncate(file, 0) != 0) {
    if (errno != EINTR) return lastError();
  }
  return ErrorCode::None;
}

ErrorCode PosixFileSystem::write(console::FileHandle file, std::span<const char> bytes) {
  const int failure = writeAll(file, {bytes.data(), bytes.size()});
  return failure == 0 ? ErrorCode::None : errorCodeFor(failure);
}

// Never retried: Linux frees the descriptor even when close reports an error.
ErrorCode PosixFileSystem::close(console::FileHandle file) {
  if (::close(file) != 0 && errno != EINTR) return lastError();
  return ErrorCode::None;
}

}  // namespace quorvath::posix_files
