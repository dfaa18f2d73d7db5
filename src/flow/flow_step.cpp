/*
 * Classifies what a finished step left in the program state and finds the step that follows.
 * outcomeOf reads the menu number or the text answer, depending on the step, and nextStep searches
 * the table for that pair of step and outcome.
 */
#include "flow/flow_step.h"

#include "console/answer_parsers.h"
#include "console/stops.h"

namespace quorvath::flow {

namespace {

// The comparison is exact: 0 or 1.5 gives MenuOther, which leads back to the title menu.
Outcome menuOutcome(double choice) {
  if (choice == 1) return Outcome::MenuOne;
  if (choice == 2) return Outcome::MenuTwo;
  if (choice == 99) return Outcome::MenuNinetyNine;
  return Outcome::MenuOther;
}

// AnswerOther is not the same as no: after ProgramChoice it leads to AdndToSaga instead of the
// farewell.
Outcome answerOutcome(const std::string& answer) {
  using console::textEquals;
  if (textEquals(answer, "y") || textEquals(answer, "Y")) return Outcome::AnswerYes;
  if (textEquals(answer, "n") || textEquals(answer, "N")) return Outcome::AnswerNo;
  return Outcome::AnswerOther;
}

}  // namespace

Outcome outcomeOf(FlowStep step, const convert::ProgramState& state) {
  switch (step) {
    case FlowStep::TitleMenu:
      return menuOutcome(state.menuChoice);
    case FlowStep::SagaToAdnd:
    case FlowStep::AdndToSaga:
    case FlowStep::ProgramChoice:
      return answerOutcome(state.answer);
    case FlowStep::Farewell:
    case FlowStep::ProgramEnd:
      break;
  }
  return Outcome::None;
}

FlowStep nextStep(FlowStep step, const convert::ProgramState& state) {
  const Outcome outcome = outcomeOf(step, state);
  for (const Transition& row : transitions) {
    if (row.step == step && row.outcome == outcome) return row.next;
  }
  // Only the two ending steps have no row, and they never come back to be routed.
  console::stopProgram();
}

}  // namespace quorvath::flow
