#pragma once
// The console taken over for the run and given back on every way out: the input and output
// modes, the palette, the cursor's shape and visibility and the code pages as they were (the
// content stays and the cursor stays where the program left it, shown). The normal end and a
// break or failure report give it back through the destructor; the console being closed, an
// unhandled crash and std::terminate through restoreNow(), which gives it back once.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace quorvath::windows {

class ConsoleSession {
 public:
  // Either handle may be null: that stream is not the console.
  ConsoleSession(HANDLE input, HANDLE output);
  ~ConsoleSession();
  ConsoleSession(const ConsoleSession&) = delete;
  ConsoleSession& operator=(const ConsoleSession&) = delete;

  // Gives the console back now, from whichever thread; later calls do nothing.
  static void restoreNow();
};

}  // namespace quorvath::windows
