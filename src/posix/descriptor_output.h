#pragma once
// A terminal reached through a file descriptor: its bytes and its size. The descriptor is
// neither owned nor closed, and never made non-blocking (the flag would stay with the shell).

#include <optional>

#include "terminal/renderer.h"
#include "terminal/terminal_display.h"

namespace quorvath::posix {

class DescriptorOutput : public terminal::TerminalOutput {
 public:
  explicit DescriptorOutput(int fd) : fd_(fd) {}

  // When the terminal goes away (EIO, EPIPE) nothing more is written.
  void write(std::string_view bytes) override;
  bool lost() const { return lost_; }

 private:
  int fd_;
  bool lost_ = false;
};

// The terminal's size as the kernel knows it; nullopt when it does not (not a terminal, or 0).
std::optional<terminal::TerminalSize> terminalSize(int fd);

}  // namespace quorvath::posix
