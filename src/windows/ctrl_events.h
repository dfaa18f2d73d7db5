#pragma once
// What the console still delivers as a signal rather than as input: Ctrl-Break always, Ctrl-C
// while processed input is on (the input redirected, or a console such as Wine's on a terminal
// that raises it regardless), and the console being closed. The handler runs on a thread of its
// own, so for the keys it only counts and wakes whoever waits; for a close it gives the console
// back at once, since the process does not get back to its own end.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace quorvath::windows {

class CtrlEvents {
 public:
  // Installs the handler; `onClose` runs when the console is closed, the user logs off or the
  // system shuts down, before the process is ended.
  explicit CtrlEvents(void (*onClose)());
  ~CtrlEvents();
  CtrlEvents(const CtrlEvents&) = delete;
  CtrlEvents& operator=(const CtrlEvents&) = delete;

  // Signalled whenever a Ctrl-C or Ctrl-Break has come; waits watch it beside their input.
  HANDLE wakeEvent() const;
  // The Ctrl-C and Ctrl-Break signals since the last call.
  int takeInterrupts();
  int takeBreaks();
};

}  // namespace quorvath::windows
