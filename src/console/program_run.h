#pragma once
// The one place that catches a stop: it writes the report, runs the stop sequence and gives
// back the exit status.

#include <functional>

#include "console/machine.h"

namespace quorvath::console {

inline constexpr int normalExitStatus = 0;
inline constexpr int failureExitStatus = 255;

int runProgram(Machine& machine, const std::function<void()>& body);

}  // namespace quorvath::console
