#pragma once
// In the page the program's standard streams are its terminal both ways: nothing is redirected.

#include "console/ports.h"

namespace quorvath::web {

class BrowserStreams : public console::Streams {
 public:
  bool inputIsConsole() override { return true; }
  bool outputIsConsole() override { return true; }
  // Only a redirected output is written to; the page has none.
  void writeOutput(std::string_view) override {}
};

}  // namespace quorvath::web
