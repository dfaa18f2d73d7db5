#pragma once
// The thank-you screen and the short scripted imitation of a command prompt that close the
// program.

#include "console/machine.h"

namespace quorvath::flow {

// Never returns: it ends the program with a normal stop.
[[noreturn]] void showFarewell(console::Machine& machine);

}  // namespace quorvath::flow
