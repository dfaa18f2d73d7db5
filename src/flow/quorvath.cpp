/*
 * Builds the machine and the program state, binds the steps to them and runs the flow inside
 * runProgram, whose result becomes the exit status.
 */
#include "flow/quorvath.h"

#include "console/machine.h"
#include "console/program_run.h"
#include "convert/program_state.h"
#include "flow/run_flow.h"

namespace quorvath::flow {

int runQuorvath(const console::Ports& ports) {
  console::Machine machine(ports);
  convert::ProgramState state;
  const StepActions steps = programSteps(machine, state);
  return console::runProgram(machine, [&] { runFlow(state, steps); });
}

}  // namespace quorvath::flow
