#pragma once
// Standard streams that are the console, or redirected into a string.

#include <string>

#include "console/ports.h"

namespace quorvath::testing {

class FakeStreams : public console::Streams {
 public:
  bool inputIsConsole() override { return inputConsole; }
  bool outputIsConsole() override { return outputConsole; }
  void writeOutput(std::string_view bytes) override { output.append(bytes); }

  bool inputConsole = true;
  bool outputConsole = true;
  std::string output;
};

}  // namespace quorvath::testing
