// Quorvath: converts a monster's statistics between the SAGA rules and AD&D.

#include "console/machine.h"
#include "console/program_run.h"
#include "convert/program_state.h"
#include "flow/run_flow.h"
#include "posix/host.h"

int main() {
  using namespace quorvath;
  posix::Host host;
  console::Machine machine(host.ports());
  convert::ProgramState state;
  const flow::StepActions steps = flow::programSteps(machine, state);
  return console::runProgram(machine, [&] { flow::runFlow(state, steps); });
}
