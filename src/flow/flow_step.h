#pragma once
// The screen steps of the program and the table that leads from one to the next.

#include <array>
#include <cstdint>

#include "convert/program_state.h"

namespace quorvath::flow {

enum class FlowStep : std::uint8_t {
  TitleMenu,
  SagaToAdnd,
  AdndToSaga,
  ProgramChoice,
  Farewell,
  ProgramEnd,
};

// What a step left behind for the routing: the menu number or the yes/no answer, classified.
enum class Outcome : std::uint8_t {
  MenuOne,
  MenuTwo,
  MenuNinetyNine,
  MenuOther,
  AnswerYes,
  AnswerNo,
  AnswerOther,
  None,  // the step ends the program itself
};

struct Transition {
  FlowStep step;
  Outcome outcome;
  FlowStep next;
};

// Two outcomes lead the same way from most steps; each row names one.
inline constexpr std::array<Transition, 13> transitions{{
    {FlowStep::TitleMenu, Outcome::MenuOne, FlowStep::SagaToAdnd},
    {FlowStep::TitleMenu, Outcome::MenuTwo, FlowStep::AdndToSaga},
    {FlowStep::TitleMenu, Outcome::MenuNinetyNine, FlowStep::Farewell},
    {FlowStep::TitleMenu, Outcome::MenuOther, FlowStep::TitleMenu},
    {FlowStep::SagaToAdnd, Outcome::AnswerYes, FlowStep::SagaToAdnd},
    {FlowStep::SagaToAdnd, Outcome::AnswerNo, FlowStep::ProgramChoice},
    {FlowStep::SagaToAdnd, Outcome::AnswerOther, FlowStep::ProgramChoice},
    {FlowStep::AdndToSaga, Outcome::AnswerYes, FlowStep::AdndToSaga},
    {FlowStep::AdndToSaga, Outcome::AnswerNo, FlowStep::ProgramChoice},
    {FlowStep::AdndToSaga, Outcome::AnswerOther, FlowStep::ProgramEnd},
    {FlowStep::ProgramChoice, Outcome::AnswerYes, FlowStep::TitleMenu},
    {FlowStep::ProgramChoice, Outcome::AnswerNo, FlowStep::Farewell},
    {FlowStep::ProgramChoice, Outcome::AnswerOther, FlowStep::AdndToSaga},
}};

// The outcome of a step as the state shows it once the step has run.
Outcome outcomeOf(FlowStep step, const convert::ProgramState& state);
// The next step by the table above.
FlowStep nextStep(FlowStep step, const convert::ProgramState& state);

}  // namespace quorvath::flow
