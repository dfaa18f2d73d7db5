#pragma once
// "Would you like to use another program?", between the conversions.

#include "console/machine.h"
#include "convert/program_state.h"
#include "flow/flow_step.h"

namespace quorvath::flow {

FlowStep askProgramChoice(console::Machine& machine, convert::ProgramState& state);

}  // namespace quorvath::flow
