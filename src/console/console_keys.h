#pragma once
// Pause and Ctrl-PrtSc, the two keys that act apart from line editing.

#include "console/key.h"
#include "console/key_queue.h"

namespace quorvath::console {

bool isConsoleKey(Key key);
// Pause holds until a further key, which it swallows. Ctrl-PrtSc would switch the printer echo;
// this platform has no printer, so it does nothing.
void actOnConsoleKey(KeyQueue& keys, Key key);
// Lets every console key that is waiting act.
void serviceConsoleKeys(KeyQueue& keys);

}  // namespace quorvath::console
