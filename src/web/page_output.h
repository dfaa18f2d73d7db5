#pragma once
// The terminal display's bytes, handed to the page's xterm.js terminal.

#include "terminal/terminal_display.h"
#include "web/page.h"

namespace quorvath::web {

class PageOutput : public terminal::TerminalOutput {
 public:
  void write(std::string_view bytes) override { page::write(bytes); }
};

}  // namespace quorvath::web
