#pragma once
// The title screen with the credits and the main menu.

#include "console/machine.h"
#include "convert/program_state.h"
#include "flow/flow_step.h"

namespace quorvath::flow {

// Draws the whole screen anew, reads menuChoice and routes it.
FlowStep showTitleMenu(console::Machine& machine, convert::ProgramState& state);

}  // namespace quorvath::flow
