/*
 * Writes a whole buffer despite partial writes and interruptions, and returns 0 or the errno value
 * that stopped it.
 */
#include "posix_files/write_all.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace quorvath::posix_files {

int writeAll(int fd, std::string_view bytes, WhenBusy whenBusy) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written == 0) {
      // A zero return sets no errno and makes no progress, so it ends the loop as a full disk.
      return ENOSPC;
    } else if (errno == EINTR) {
      continue;
    } else if ((errno == EAGAIN || errno == EWOULDBLOCK) && whenBusy == WhenBusy::Wait) {
      pollfd writable{fd, POLLOUT, 0};
      ::poll(&writable, 1, -1);
    } else {
      return errno;
    }
  }
  return 0;
}

}  // namespace quorvath::posix_files
