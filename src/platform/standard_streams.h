#pragma once
// Whether standard input and output are the terminal, and bytes for a redirected output.

#include "console/ports.h"

namespace quorvath::platform {

class StandardStreams : public console::Streams {
 public:
  StandardStreams();
  bool inputIsConsole() override { return inputIsTerminal_; }
  bool outputIsConsole() override { return outputIsTerminal_; }
  void writeOutput(std::string_view bytes) override;

 private:
  bool inputIsTerminal_;
  bool outputIsTerminal_;
  bool outputBroken_ = false;
};

// Writes all bytes to a descriptor, retrying interrupted and partial writes. False on an error.
bool writeAll(int fd, std::string_view bytes);

}  // namespace quorvath::platform
