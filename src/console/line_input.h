#pragma once
// The only way the program reads what the user types: a question mark, one edited line, Enter.
// A line that holds no valid answer is refused and read again, so the caller always gets one.

#include <functional>
#include <string>
#include <string_view>

#include "console/answer_parsers.h"
#include "console/machine.h"

namespace quorvath::console {

double readNumber(Machine& machine);
std::string readText(Machine& machine);

// The read behind both: lines are read until judge accepts one (Refusal::None); a refused line
// shows its refusal and is read again. Returns the accepted line.
std::string readAcceptedLine(Machine& machine,
                             const std::function<Refusal(std::string_view line)>& judge);

}  // namespace quorvath::console
