#pragma once
// The ports of the program in a web browser: the page's xterm.js terminal as display and
// keyboard, its clock, its memory file system. Destroying the host gives the terminal back (the
// content kept, the cursor shown where it stands), as a terminal program leaves its terminal.

#include <memory>

#include "console/ports.h"

namespace quorvath::web {

class Host {
 public:
  Host();
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  console::Ports ports();

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace quorvath::web
