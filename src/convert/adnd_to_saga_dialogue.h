#pragma once
// The AD&D-to-SAGA conversion as the user meets it: nine inputs, the record line in
// "MonStat2.DAT", the wait, the results and the closing question.

#include "console/machine.h"
#include "convert/program_state.h"

namespace quorvath::convert {

// Leaves the closing answer in state.answer for the flow to route.
void runAdndToSaga(console::Machine& machine, ProgramState& state);

}  // namespace quorvath::convert
