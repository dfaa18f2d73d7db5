#pragma once
// Keys from a redirected standard input, by the rules of console::ByteKeyboard: the bytes of a
// file or pipe, and Ctrl-C or Ctrl-Break signals from a console taken as Ctrl-C.
//
// A pipe has no handle that tells when bytes are there, so a wait that watches it looks at it
// every few milliseconds (PeekNamedPipe); a file or device never makes a read wait.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "console/byte_keyboard.h"
#include "windows/ctrl_events.h"

namespace quorvath::windows {

class RedirectedKeyboard : public console::ByteKeyboard {
 public:
  RedirectedKeyboard(HANDLE input, console::Clock& clock, CtrlEvents& signals);

 private:
  ReadResult readReady(std::span<char> into) override;
  int takeInterrupts() override;
  bool waitForInterruptOrInput(bool watchInput, std::optional<console::Instant> deadline) override;
  // Whether a read would not wait: bytes or the end are there.
  bool readWouldNotWait();

  HANDLE input_;
  bool isPipe_;
  console::Clock& clock_;
  CtrlEvents& signals_;
};

}  // namespace quorvath::windows
