/*
 * Keeps a terminal in step with the console's frames. The renderer turns a frame and the picture
 * of what the terminal shows into bytes and a new picture; show sends the bytes, then stores the
 * picture and the restore sequence that fits it.
 */
#include "platform/terminal_display.h"

#include <errno.h>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <termios.h>
#include <unistd.h>

#include "platform/escapes.h"

namespace quorvath::platform {

// restore_ is computed from picture_ and options_, so it must stay declared after them in the
// class.
TerminalDisplay::TerminalDisplay(int fd, TerminalOptions options)
    : fd_(fd),
      options_(options),
      size_(querySize(fd).value_or(TerminalSize{})),
      restore_(platform::restoreSequence(picture_, options_)) {}

std::optional<TerminalSize> TerminalDisplay::querySize(int fd) {
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
    return std::nullopt;
  }
  return TerminalSize{size.ws_row, size.ws_col};
}

void TerminalDisplay::present(const console::ScreenFrame& frame) {
  last_ = frame;
  // picture_ is moved from here and has a usable value again only once show has stored the new
  // one.
  show(render(std::move(picture_), frame, size_, options_));
}

void TerminalDisplay::bell() {
  writeAll(escapes::bell);
}

// Without a new size the old one stays, but the redraw still happens.
void TerminalDisplay::setTerminalSize(std::optional<TerminalSize> size) {
  if (size) size_ = *size;
  redrawAll();
}

void TerminalDisplay::redrawAll() {
  picture_ = TerminalPicture{};
  if (last_) show(renderAll(*last_, size_, options_));
}

void TerminalDisplay::restore() {
  writeAll(restore_);
}

void TerminalDisplay::show(Rendering rendering) {
  writeAll(rendering.bytes);
  picture_ = std::move(rendering.picture);
  restore_ = platform::restoreSequence(picture_, options_);
}

// A short write drops the sent part and loops for the rest, and an interrupted one is simply tried
// again. Any other error except a full terminal sets lost_, after which later calls write nothing.
void TerminalDisplay::writeAll(std::string_view bytes) {
  while (!bytes.empty() && !lost_) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written >= 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      // Someone else left the terminal non-blocking; wait until it takes more.
      fd_set writable;
      FD_ZERO(&writable);
      FD_SET(fd_, &writable);
      select(fd_ + 1, nullptr, &writable, nullptr, nullptr);
    } else if (errno != EINTR) {
      lost_ = true;
    }
  }
}

}  // namespace quorvath::platform
