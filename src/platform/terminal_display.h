#pragma once
// The console's display on a real terminal: every present() brings the terminal up to the frame
// with one write() of what changed.
//
//   TerminalDisplay display(STDOUT_FILENO,
//                           TerminalOptions::fromEnvironment(TerminalEnvironment::fromProcess()));
//
// The file descriptor is the terminal's output; it is neither owned nor closed, and it is never
// made non-blocking. The size is read from it (TIOCGWINSZ) at construction, 80x25 when it cannot
// be. The first present() clears the terminal and draws everything. After SIGWINCH call
// setTerminalSize(TerminalDisplay::querySize(fd)); after SIGCONT (or anything else that may have
// drawn on the terminal) call redrawAll(). Both draw at once when a frame has been shown.
//
// At the end, the terminal session writes restoreSequence() (or calls restore()): it keeps the
// content, shows the cursor at the frame's cursor and resets everything the display set. The
// sequence changes with every present() and resize; a signal handler needs a copy made in the
// main loop.
//
// When the terminal goes away (EIO, EPIPE) the display stops writing and the program goes on;
// the model keeps its cells.

#include <optional>
#include <string>
#include <string_view>

#include "console/ports.h"
#include "platform/renderer.h"
#include "platform/terminal_options.h"

namespace quorvath::platform {

class TerminalDisplay : public console::Display {
 public:
  TerminalDisplay(int fd, TerminalOptions options);

  void present(const console::ScreenFrame& frame) override;
  void bell() override;

  // The terminal's size as the kernel knows it; nullopt when it does not (not a terminal, or 0).
  static std::optional<TerminalSize> querySize(int fd);
  // A new size (a nullopt from querySize keeps the old one); redraws in full.
  void setTerminalSize(std::optional<TerminalSize> size);
  void redrawAll();

  const std::string& restoreSequence() const { return restore_; }
  void restore();

  TerminalSize size() const { return size_; }
  bool outputLost() const { return lost_; }

 private:
  void show(Rendering rendering);
  void writeAll(std::string_view bytes);

  int fd_;
  TerminalOptions options_;
  TerminalSize size_;
  TerminalPicture picture_;
  std::optional<console::ScreenFrame> last_;
  std::string restore_;
  bool lost_ = false;
};

}  // namespace quorvath::platform
