#pragma once
// Whether standard input and output are the console, and bytes for a redirected output.
//
// A stream is the console when GetFileType calls it a character device and the console takes
// its mode (NUL is a character device too, but no console). A redirected output is buffered as
// on POSIX (console::OutputBuffer).

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <string_view>

#include "console/output_buffer.h"
#include "console/ports.h"

namespace quorvath::windows {

// GetStdHandle's handle, or null when there is none.
HANDLE standardHandle(DWORD which);
bool isConsole(HANDLE handle);

class StandardStreams : public console::Streams {
 public:
  StandardStreams();

  bool inputIsConsole() override { return inputIsConsole_; }
  bool outputIsConsole() override { return outputIsConsole_; }
  void writeOutput(std::string_view bytes) override { output_.append(bytes); }
  void flushOutput() { output_.flush(); }

 private:
  bool inputIsConsole_;
  bool outputIsConsole_;
  console::OutputBuffer output_;
};

}  // namespace quorvath::windows
