#pragma once
// The display as a page shows it: nothing is drawn while the program holds the page's one
// thread, so a frame is rendered and written to xterm.js only when the page gets its event loop
// back (a wait for a key, a sleep, the end), and then only the last one. The bytes between two
// waits come out as one write of what changed; the terminal ends up showing the same.

#include <optional>

#include "console/ports.h"
#include "terminal/terminal_display.h"

namespace quorvath::web {

class DeferredDisplay : public console::Display {
 public:
  explicit DeferredDisplay(terminal::TerminalDisplay& display) : display_(display) {}

  void present(const console::ScreenFrame& frame) override { pending_ = frame; }
  // The bell rings after what was drawn before it.
  void bell() override;
  void bells(int times) override;

  // Brings the terminal up to the last frame presented, if it is not there yet. Called before
  // every wait.
  void flush();

 private:
  terminal::TerminalDisplay& display_;
  std::optional<console::ScreenFrame> pending_;
};

}  // namespace quorvath::web
