#pragma once
// A written screen (see support/screens/written_screen.h) compared with what the real program's
// terminal shows.

#include "support/runs/pty_harness.h"
#include "support/screens/written_screen.h"

namespace quorvath::testing {

// The terminal shows the screen and nothing else: each row's text without its trailing blanks,
// every character but a blank in the row's colour on black (a blank shows no colour there),
// every other row empty.
void expectTerminalShows(const PtyHarness& pty, const WrittenScreen& screen);

}  // namespace quorvath::testing
