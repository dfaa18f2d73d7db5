/*
 * Carries finished lines over from cooked to raw mode: the count taken while the terminal is
 * canonical bounds the later read, whose line ends are then turned back into Enter.
 */
#include "posix/typed_ahead.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace quorvath::posix {

std::size_t typedLineBytes(int fd) {
  // In canonical mode the count holds finished lines only.
  int count = 0;
  if (::ioctl(fd, FIONREAD, &count) != 0 || count < 0) return 0;
  return static_cast<std::size_t>(count);
}

std::string readTypedLines(int fd, std::size_t count, const termios& cooked) {
  std::string lines;
  std::array<char, 4096> buffer{};
  while (lines.size() < count) {
    pollfd readable{fd, POLLIN, 0};
    // The zero timeout ends the loop when another reader has taken some of the counted bytes; a
    // blocking read would wait for new keys, as VMIN is 1.
    const int ready = ::poll(&readable, 1, 0);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    const std::size_t wanted = std::min(buffer.size(), count - lines.size());
    const ssize_t got = ::read(fd, buffer.data(), wanted);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    lines.append(buffer.data(), static_cast<std::size_t>(got));
  }
  return asTypedKeys(std::move(lines), cooked);
}

std::string asTypedKeys(std::string lines, const termios& cooked) {
  // With IGNCR the terminal drops carriage returns before ICRNL can translate them, so a line feed
  // there did not come from Enter.
  const bool enterIsLineFeed = (cooked.c_iflag & ICRNL) != 0 && (cooked.c_iflag & IGNCR) == 0;
  if (enterIsLineFeed) std::replace(lines.begin(), lines.end(), '\n', '\r');
  return lines;
}

}  // namespace quorvath::posix
