#pragma once
// The SAGA-to-AD&D conversion as the user meets it: six prompts, the "MonStat.DAT" record, the
// wait, the results and the closing question, whose answer is left for the flow to route.

#include "console/machine.h"
#include "convert/program_state.h"

namespace quorvath::convert {

void runSagaToAdnd(console::Machine& machine, ProgramState& state);

// The screens of one conversion, in the order runSagaToAdnd shows them.
void readSagaRatings(console::Machine& machine, SagaToAdndValues& values);
void writeSagaRecord(console::Machine& machine, const SagaToAdndValues& values);
void showSagaResults(console::Machine& machine, ProgramState& state);

}  // namespace quorvath::convert
