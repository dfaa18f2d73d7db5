// The routing: every row of the transition table, and runFlow driving stand-in steps through
// long journeys at a constant depth.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/stops.h"
#include "flow/flow_step.h"
#include "flow/run_flow.h"
#include "support/fakes/test_machine.h"

namespace quorvath::flow {
namespace {

using convert::ProgramState;

// The answer keeps its default, so a case built this way decides its route by the menu number
// alone.
ProgramState withMenu(double choice) {
  ProgramState state;
  state.menuChoice = choice;
  return state;
}

// Counterpart of withMenu for steps that route on text; the menu choice keeps its default. The
// string is taken by value and moved into the state.
ProgramState withAnswer(std::string answer) {
  ProgramState state;
  state.answer = std::move(answer);
  return state;
}

TEST(FlowRouting, FollowsTheTransitionTable) {
  // Each row carries a whole state, so no case depends on the one before it. The near misses pin
  // exact matching: 1.5 and the double just above 1 stay at the menu, and "y " with a blank is not
  // a yes. The same text can route differently by step: "q" leads from SagaToAdnd to
  // ProgramChoice, but from AdndToSaga to ProgramEnd.
  const struct {
    const char* name;
    FlowStep step;
    ProgramState state;
    FlowStep next;
  } cases[] = {
      {"menu 1", FlowStep::TitleMenu, withMenu(1), FlowStep::SagaToAdnd},
      {"menu 2", FlowStep::TitleMenu, withMenu(2), FlowStep::AdndToSaga},
      {"menu 99", FlowStep::TitleMenu, withMenu(99), FlowStep::Farewell},
      {"menu 0", FlowStep::TitleMenu, withMenu(0), FlowStep::TitleMenu},
      {"menu -1", FlowStep::TitleMenu, withMenu(-1), FlowStep::TitleMenu},
      {"menu 1.5", FlowStep::TitleMenu, withMenu(1.5), FlowStep::TitleMenu},
      {"menu 3", FlowStep::TitleMenu, withMenu(3), FlowStep::TitleMenu},
      {"menu 98", FlowStep::TitleMenu, withMenu(98), FlowStep::TitleMenu},
      {"menu 100", FlowStep::TitleMenu, withMenu(100), FlowStep::TitleMenu},
      {"menu just above 1", FlowStep::TitleMenu, withMenu(1.0000000000000002), FlowStep::TitleMenu},
      {"saga y", FlowStep::SagaToAdnd, withAnswer("y"), FlowStep::SagaToAdnd},
      {"saga Y", FlowStep::SagaToAdnd, withAnswer("Y"), FlowStep::SagaToAdnd},
      {"saga n", FlowStep::SagaToAdnd, withAnswer("n"), FlowStep::ProgramChoice},
      {"saga N", FlowStep::SagaToAdnd, withAnswer("N"), FlowStep::ProgramChoice},
      {"saga q", FlowStep::SagaToAdnd, withAnswer("q"), FlowStep::ProgramChoice},
      {"saga empty", FlowStep::SagaToAdnd, withAnswer(""), FlowStep::ProgramChoice},
      {"adnd y", FlowStep::AdndToSaga, withAnswer("y"), FlowStep::AdndToSaga},
      {"adnd Y", FlowStep::AdndToSaga, withAnswer("Y"), FlowStep::AdndToSaga},
      {"adnd n", FlowStep::AdndToSaga, withAnswer("n"), FlowStep::ProgramChoice},
      {"adnd N", FlowStep::AdndToSaga, withAnswer("N"), FlowStep::ProgramChoice},
      {"adnd q", FlowStep::AdndToSaga, withAnswer("q"), FlowStep::ProgramEnd},
      {"adnd yes", FlowStep::AdndToSaga, withAnswer("yes"), FlowStep::ProgramEnd},
      {"adnd empty", FlowStep::AdndToSaga, withAnswer(""), FlowStep::ProgramEnd},
      {"adnd y with a blank", FlowStep::AdndToSaga, withAnswer("y "), FlowStep::ProgramEnd},
      {"choice Y", FlowStep::ProgramChoice, withAnswer("Y"), FlowStep::TitleMenu},
      {"choice y", FlowStep::ProgramChoice, withAnswer("y"), FlowStep::TitleMenu},
      {"choice N", FlowStep::ProgramChoice, withAnswer("N"), FlowStep::Farewell},
      {"choice n", FlowStep::ProgramChoice, withAnswer("n"), FlowStep::Farewell},
      {"choice yes", FlowStep::ProgramChoice, withAnswer("yes"), FlowStep::AdndToSaga},
      {"choice empty", FlowStep::ProgramChoice, withAnswer(""), FlowStep::AdndToSaga},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(nextStep(c.step, c.state), c.next);
  }
}

// Both fields are filled at once, as they are in a long run where an earlier entry is still in the
// state. The 1 must decide only at the menu and the "n" only after the conversion.
TEST(FlowRouting, TheMenuChoiceDoesNotRouteAnswersNorTheAnswerTheMenu) {
  ProgramState state;
  state.menuChoice = 1;
  state.answer = "n";
  EXPECT_EQ(nextStep(FlowStep::TitleMenu, state), FlowStep::SagaToAdnd);
  EXPECT_EQ(nextStep(FlowStep::SagaToAdnd, state), FlowStep::ProgramChoice);
}

// Stand-in steps: each takes the next prepared entry into the state and logs its visit.
class StandInFlow {
 public:
  explicit StandInFlow(std::vector<std::string> entries) : entries_(std::move(entries)) {}

  // The returned actions capture this, so the StandInFlow must stay alive and in place for as long
  // as they are used.
  StepActions actions() {
    StepActions steps;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      // The index is the step's enum value, the same indexing by which an action is looked up for
      // a step.
      const auto step = static_cast<FlowStep>(i);
      steps[i] = [this, step] { visit(step); };
    }
    return steps;
  }

  std::vector<FlowStep> visited;
  // One stack address per visit, in the same order as visited.
  std::vector<std::uintptr_t> depths;
  // Shared with runFlow: visit writes the entry here, and the routing then reads it to pick the
  // next step.
  ProgramState state;

 private:
  void visit(FlowStep step) {
    int local = 0;
    visited.push_back(step);
    depths.push_back(reinterpret_cast<std::uintptr_t>(&local));
    // The two ending steps stop before an entry is taken, so a prepared list holds nothing for
    // them. This is also what ends runFlow in these tests.
    if (step == FlowStep::Farewell || step == FlowStep::ProgramEnd) console::stopProgram();
    // If the journey runs longer than the list, at() throws instead of reading past the end.
    const std::string entry = entries_.at(next_++);
    if (step == FlowStep::TitleMenu) {
      // An entry that meets the menu must be numeric, as stod throws on text such as "y". A wrong
      // turn in the routing can therefore also show up here.
      state.menuChoice = std::stod(entry);
    } else {
      state.answer = entry;
    }
  }

  std::vector<std::string> entries_;
  std::size_t next_ = 0;
};

// Returns the exit status of the run. The position in the entries is not reset, so each
// StandInFlow serves one run.
int runStandIns(StandInFlow& flow) {
  testing::TestMachine test;
  const StepActions steps = flow.actions();
  return test.run([&] { runFlow(flow.state, steps); });
}

TEST(RunFlow, TakesEachNextStepFromTheTable) {
  // "5" repeats the menu, "1" opens SagaToAdnd, "y" repeats it, and "q" goes to ProgramChoice. "Y"
  // returns to the menu, "2" opens AdndToSaga, "n" goes to ProgramChoice, "yes" goes back to
  // AdndToSaga, and "x" ends. Nine entries make ten visits, since ProgramEnd takes none.
  StandInFlow flow({"5", "1", "y", "q", "Y", "2", "n", "yes", "x"});
  EXPECT_EQ(runStandIns(flow), 0);
  const std::vector<FlowStep> expected = {
      FlowStep::TitleMenu,     FlowStep::TitleMenu,  FlowStep::SagaToAdnd, FlowStep::SagaToAdnd,
      FlowStep::ProgramChoice, FlowStep::TitleMenu,  FlowStep::AdndToSaga, FlowStep::ProgramChoice,
      FlowStep::AdndToSaga,    FlowStep::ProgramEnd,
  };
  EXPECT_EQ(flow.visited, expected);
}

TEST(RunFlow, ReachesTheFarewellFromTheMenuAndFromTheProgramChoice) {
  StandInFlow fromMenu({"99"});
  EXPECT_EQ(runStandIns(fromMenu), 0);
  EXPECT_EQ(fromMenu.visited.back(), FlowStep::Farewell);

  StandInFlow fromChoice({"1", "n", "N"});
  EXPECT_EQ(runStandIns(fromChoice), 0);
  EXPECT_EQ(fromChoice.visited.back(), FlowStep::Farewell);
}

TEST(RunFlow, AnyNumberOfRepeatsKeepsTheSameDepth) {
  std::vector<std::string> entries{"1"};
  entries.insert(entries.end(), 10000, "y");
  // "n" leaves the first loop for ProgramChoice, and "yes" enters AdndToSaga from there, so both
  // repeating steps are driven in one run.
  entries.insert(entries.end(), {"n", "yes"});
  entries.insert(entries.end(), 10000, "Y");
  entries.push_back("q");
  StandInFlow flow(entries);
  EXPECT_EQ(runStandIns(flow), 0);
  // 1 + 10000 + 2 + 10000 + 1 entries give 20004 visits, and the final ProgramEnd makes 20005.
  ASSERT_EQ(flow.visited.size(), 20005u);
  // If steps were entered from within one another, the local in visit would lie at a different
  // address each time. ASSERT stops at the first difference instead of reporting thousands.
  for (std::uintptr_t depth : flow.depths) ASSERT_EQ(depth, flow.depths.front());
}

}  // namespace
}  // namespace quorvath::flow
