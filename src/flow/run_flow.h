#pragma once
// The spine: one step at a time, the next taken from the transition table. No step runs inside
// another, so the depth stays the same however many conversions a run makes.

#include <array>
#include <functional>

#include "console/machine.h"
#include "convert/program_state.h"
#include "flow/flow_step.h"

namespace quorvath::flow {

// What each step does, indexed by FlowStep.
using StepActions = std::array<std::function<void()>, 6>;

// Never returns: the Farewell and ProgramEnd steps stop the program.
[[noreturn]] void runFlow(convert::ProgramState& state, const StepActions& actions);

StepActions programSteps(console::Machine& machine, convert::ProgramState& state);

}  // namespace quorvath::flow
