#pragma once
// Whether standard input and output are the terminal, and bytes for a redirected output.
//
// A redirected output is buffered as a file is: nobody watches it character by character, and
// writing each of the wait's dots on its own would cost a system call apiece. What is buffered
// goes out whenever the program is about to wait for input (see console::FlushingKeyboard), when
// the buffer fills, and at the end, so a program reading the other end of a pipe always sees the
// whole question before it has to answer.

#include <string>

#include "console/ports.h"

namespace quorvath::posix {

class StandardStreams : public console::Streams {
 public:
  StandardStreams();
  ~StandardStreams() override;
  StandardStreams(const StandardStreams&) = delete;
  StandardStreams& operator=(const StandardStreams&) = delete;

  bool inputIsConsole() override { return inputIsTerminal_; }
  bool outputIsConsole() override { return outputIsTerminal_; }
  void writeOutput(std::string_view bytes) override;
  void flushOutput();

 private:
  static constexpr std::size_t bufferLimit = 16 * 1024;

  bool inputIsTerminal_;
  bool outputIsTerminal_;
  bool outputBroken_ = false;
  std::string pending_;
};

}  // namespace quorvath::posix
