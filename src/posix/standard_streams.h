#pragma once
// Whether standard input and output are the terminal, and bytes for a redirected output
// (buffered, see console::OutputBuffer).

#include <string_view>

#include "console/output_buffer.h"
#include "console/ports.h"

namespace quorvath::posix {

class StandardStreams : public console::Streams {
 public:
  StandardStreams();

  bool inputIsConsole() override { return inputIsTerminal_; }
  bool outputIsConsole() override { return outputIsTerminal_; }
  void writeOutput(std::string_view bytes) override { output_.append(bytes); }
  void flushOutput() { output_.flush(); }

 private:
  bool inputIsTerminal_;
  bool outputIsTerminal_;
  console::OutputBuffer output_;
};

}  // namespace quorvath::posix
