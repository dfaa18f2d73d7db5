#pragma once
// Whether standard input and output are the console, and bytes for a redirected output.
//
// A stream is the console when GetFileType calls it a character device and the console takes
// its mode (NUL is a character device too, but no console). A redirected output is buffered as
// on POSIX, and flushed before every wait for a key (console::FlushingKeyboard), when the
// buffer fills and at the end.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <string>

#include "console/ports.h"

namespace quorvath::windows {

// GetStdHandle's handle, or null when there is none.
HANDLE standardHandle(DWORD which);
bool isConsole(HANDLE handle);

class StandardStreams : public console::Streams {
 public:
  StandardStreams();
  ~StandardStreams() override;
  StandardStreams(const StandardStreams&) = delete;
  StandardStreams& operator=(const StandardStreams&) = delete;

  bool inputIsConsole() override { return inputIsConsole_; }
  bool outputIsConsole() override { return outputIsConsole_; }
  void writeOutput(std::string_view bytes) override;
  void flushOutput();

 private:
  static constexpr std::size_t bufferLimit = 16 * 1024;

  HANDLE output_;
  bool inputIsConsole_;
  bool outputIsConsole_;
  bool outputBroken_ = false;
  std::string pending_;
};

}  // namespace quorvath::windows
