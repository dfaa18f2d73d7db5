#pragma once
// Keys from the console's input: ReadConsoleInputW's key events through keyOf(), Ctrl-C and
// Ctrl-Break that came as signals, and resizes handed to the display. A wait watches the input
// handle and the signals' event together, until the deadline.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <deque>
#include <functional>
#include <optional>

#include "console/ports.h"
#include "windows/ctrl_events.h"

namespace quorvath::windows {

class ConsoleKeyboard : public console::Keyboard {
 public:
  ConsoleKeyboard(HANDLE input, console::Clock& clock, CtrlEvents& signals,
                  std::function<void()> onResize);

  void takeArrivedKeys(std::deque<console::Key>& queue) override;
  bool waitForKey(std::optional<console::Instant> deadline) override;
  // Only when the console's input can no longer be read (it went away).
  bool ended() override;

 private:
  // Reads every event waiting, without waiting.
  void readArrived();
  // The console's events, unless a look has just found none: line input looks for keys before
  // every key it takes, and each look at the console is a call to Wine's or Windows' console
  // server, which a paste's keys would otherwise pay for one by one.
  void readArrivedUnlessJustDrained();
  DWORD timeoutMs(std::optional<console::Instant> deadline);

  HANDLE input_;
  console::Clock& clock_;
  CtrlEvents& signals_;
  std::function<void()> onResize_;
  std::deque<console::Key> arrived_;
  std::optional<console::Instant> drainedAt_;  // when a look last found no event waiting
  bool failed_ = false;
};

}  // namespace quorvath::windows
