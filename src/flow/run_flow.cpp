/*
 * Drives the program from a table of callables, one for each FlowStep: an endless loop runs one,
 * then asks nextStep what follows from the state it left.
 */
#include "flow/run_flow.h"

#include <cstddef>

#include "console/stops.h"
#include "convert/adnd_to_saga_dialogue.h"
#include "convert/saga_to_adnd_dialogue.h"
#include "flow/farewell.h"
#include "flow/program_choice.h"
#include "flow/title_menu.h"

namespace quorvath::flow {

void runFlow(convert::ProgramState& state, const StepActions& actions) {
  FlowStep step = FlowStep::TitleMenu;
  for (;;) {
    actions[static_cast<std::size_t>(step)]();
    step = nextStep(step, state);
  }
}

// The callables hold references to machine and state, so both must outlive the returned table.
StepActions programSteps(console::Machine& machine, convert::ProgramState& state) {
  // Each of the six entries has to be filled below, since calling an empty std::function throws
  // std::bad_function_call.
  StepActions actions;
  const auto at = [&actions](FlowStep step) -> std::function<void()>& {
    return actions[static_cast<std::size_t>(step)];
  };
  at(FlowStep::TitleMenu) = [&machine, &state] { showTitleMenu(machine, state); };
  at(FlowStep::SagaToAdnd) = [&machine, &state] { convert::runSagaToAdnd(machine, state); };
  at(FlowStep::AdndToSaga) = [&machine, &state] { convert::runAdndToSaga(machine, state); };
  // The returned step is dropped here; runFlow works out the same route again from the unchanged
  // state.
  at(FlowStep::ProgramChoice) = [&machine, &state] { askProgramChoice(machine, state); };
  at(FlowStep::Farewell) = [&machine] { showFarewell(machine); };
  at(FlowStep::ProgramEnd) = [] { console::stopProgram(); };
  return actions;
}

}  // namespace quorvath::flow
