#pragma once
// The console's display on a terminal, whatever carries its bytes: every present() brings the
// terminal up to the frame with one write of what changed.
//
// The host gives the output (a file descriptor, a browser terminal) and the terminal's size;
// after a resize it calls setTerminalSize(), and after anything else that may have drawn on the
// terminal (a stop and continue) redrawAll(). Both draw at once when a frame has been shown.
//
// At the end the host writes restoreSequence(AtTheEnd), once, with its own part: it keeps the
// content, shows the cursor at the frame's cursor and resets everything the display set. A
// signal handler writes restoreSequence(AtAnyMoment) instead, from a copy made in the main loop:
// both change with every present() and resize.

#include <optional>
#include <string>
#include <string_view>

#include "console/ports.h"
#include "terminal/renderer.h"
#include "terminal/terminal_options.h"

namespace quorvath::terminal {

// Where the terminal's bytes go. A write takes all the bytes or, once the terminal has gone,
// none: the program goes on and the model keeps its cells.
class TerminalOutput {
 public:
  virtual ~TerminalOutput() = default;
  virtual void write(std::string_view bytes) = 0;
};

class TerminalDisplay : public console::Display {
 public:
  TerminalDisplay(TerminalOutput& output, TerminalOptions options, TerminalSize size);

  void present(const console::ScreenFrame& frame) override;
  void bell() override;
  void bells(int times) override;

  // A new size (nullopt keeps the old one); redraws in full.
  void setTerminalSize(std::optional<TerminalSize> size);
  void redrawAll();

  const std::string& restoreSequence(RestoreMoment moment) const {
    return moment == RestoreMoment::AtTheEnd ? restoreAtTheEnd_ : restoreAtAnyMoment_;
  }

  TerminalSize size() const { return size_; }

 private:
  void show(Rendering rendering);
  void buildRestores();

  TerminalOutput& output_;
  TerminalOptions options_;
  TerminalSize size_;
  TerminalPicture picture_;
  std::optional<console::ScreenFrame> last_;
  std::string restoreAtTheEnd_;
  std::string restoreAtAnyMoment_;
};

}  // namespace quorvath::terminal
