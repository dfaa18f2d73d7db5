#pragma once
// Pause and Ctrl-PrtSc, the two keys that act apart from line editing.

#include "console/key.h"
#include "console/ports.h"

namespace quorvath::console {

bool isConsoleKey(Key key);
// Pause holds until a further key, which it swallows. Ctrl-PrtSc would switch the printer echo;
// this platform has no printer, so it does nothing.
void actOnConsoleKey(Keyboard& keyboard, Key key);
// Lets every console key that is waiting act.
void serviceConsoleKeys(Keyboard& keyboard);

}  // namespace quorvath::console
