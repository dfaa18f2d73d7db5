#pragma once
// The only way the program reads what the user types: a question mark, one edited line, Enter.
// A line that holds no valid answer is refused and read again, so the caller always gets one.

#include <string>

#include "console/machine.h"

namespace quorvath::console {

double readNumber(Machine& machine);
std::string readText(Machine& machine);

}  // namespace quorvath::console
