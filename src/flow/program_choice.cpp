/*
 * Asks on a cleared screen whether the user wants another program and routes the answer.
 */
#include "flow/program_choice.h"

#include "console/line_input.h"

namespace quorvath::flow {

FlowStep askProgramChoice(console::Machine& machine, convert::ProgramState& state) {
  console::Console& screen = machine.console;
  screen.clearScreen();
  screen.printLine(" ");
  screen.setColor(12);
  screen.printLine("Would you like to use another program? <Y/N>");
  screen.printLine(" ");
  screen.setColor(15);
  // The answer must be in the state before nextStep runs, which reads it from there.
  state.answer = console::readText(machine);
  return nextStep(FlowStep::ProgramChoice, state);
}

}  // namespace quorvath::flow
