/*
 * Sends bytes to a terminal descriptor until a write fails, and asks the kernel for the terminal's
 * size.
 */
#include "posix/descriptor_output.h"

#include <sys/ioctl.h>
#include <termios.h>

#include "posix_files/write_all.h"

namespace quorvath::posix {

void DescriptorOutput::write(std::string_view bytes) {
  // Nothing clears the flag, so one failure silences all later writes.
  if (!lost_ && posix_files::writeAll(fd_, bytes, posix_files::WhenBusy::Wait) != 0) lost_ = true;
}

std::optional<terminal::TerminalSize> terminalSize(int fd) {
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
    return std::nullopt;
  }
  return terminal::TerminalSize{size.ws_row, size.ws_col};
}

}  // namespace quorvath::posix
