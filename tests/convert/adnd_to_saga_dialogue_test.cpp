// The AD&D-to-SAGA conversion in-process: its two screens as drawn, the record line, the
// previous monster's spell points, the failures at their moments and where the closing answer
// leads.

#include "convert/adnd_to_saga_dialogue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "flow/run_flow.h"
#include "support/conversions/worked_examples.h"
#include "support/fakes/test_machine.h"
#include "support/screens/golden.h"
#include "support/screens/written_screen.h"

namespace quorvath::convert {
namespace {

using console::ScreenFrame;
using testing::AdndAnswers;
using testing::adndToSagaAnswers;
using testing::adndToSagaResultsScreen;
using testing::answered;
using testing::expectFrameShows;
using testing::expectGolden;
using testing::keysWithEnter;
using testing::rowText;
using testing::trimmed;

// The screen does not change while the record is written, so the screen at the moment the file
// is opened is the finished input screen.
class ScreenAtRecord : public testing::MemoryFileSystem {
 public:
  // The display is only referred to, and its last frame is read later, at the moment of an
  // opening, so it has to live as long as this object.
  explicit ScreenAtRecord(const testing::RecordingDisplay& display) : display_(display) {}

  console::OpenResult openExisting(std::string_view name) override {
    // Only the first opening counts: a missing file is opened again after it is created, and a
    // further conversion opens it once more.
    if (!inputScreen) inputScreen = display_.last;
    return MemoryFileSystem::openExisting(name);
  }

  // Empty until a file is opened, so a test must check it before use. It is a copy, which later
  // drawing does not change.
  std::optional<ScreenFrame> inputScreen;

 private:
  const testing::RecordingDisplay& display_;
};

// A machine built from separate fakes, so that the file system can look at the display. Members
// are initialised in the order of declaration: keyboard needs clock, files needs display, and
// machine needs them all. The program state belongs to the rig and outlives a run, so a second
// conversion starts from the values the first one left.
struct Rig {
  testing::VirtualClock clock;
  testing::ScriptedKeyboard keyboard{clock};
  testing::RecordingDisplay display;
  ScreenAtRecord files{display};
  testing::FakeStreams streams;
  console::Machine machine{console::Ports{display, keyboard, clock, files, streams}};
  ProgramState state;

  // Runs the conversion alone: the closing answer is stored in the state, but no flow follows it.
  // A stop inside the conversion comes back as the exit status.
  int convertOnce() {
    return console::runProgram(machine, [&] { runAdndToSaga(machine, state); });
  }
  // The whole program from the title screen; `steps` lists the steps in the order they ran.
  int runProgram(std::vector<flow::FlowStep>& steps) {
    flow::StepActions actions = flow::programSteps(machine, state);
    for (std::size_t i = 0; i < actions.size(); ++i) {
      // The original action is copied into the wrapper before the slot is overwritten; looking up
      // actions[i] at the time of the call would find the wrapper itself.
      actions[i] = [&steps, i, action = actions[i]] {
        // Noted before the action runs, so that a step which ends the program, and does not come
        // back, is listed too.
        steps.push_back(static_cast<flow::FlowStep>(i));
        action();
      };
    }
    return console::runProgram(machine, [&] { flow::runFlow(state, actions); });
  }
  const ScreenFrame& screen() const { return display.last; }
  // The text in brackets marks a file that was never made, which an empty string would confuse
  // with an empty file.
  std::string record() const {
    const auto file = files.files.find("MonStat2.DAT");
    return file == files.files.end() ? "(none)" : file->second;
  }
};

const std::string workedExample = keysWithEnter(adndToSagaAnswers());
// Begins with the answers that lead from the title screen to this conversion; the shorter text
// starts at its first question.
const std::string workedExampleFromTheMenu = keysWithEnter(testing::adndToSagaFromTheMenu());

// The first row that begins with the text, or 0.
int rowStarting(const ScreenFrame& screen, std::string_view text) {
  for (int row = 1; row <= console::screenRows; ++row) {
    if (rowText(screen, row).starts_with(text)) return row;
  }
  return 0;
}

TEST(AdndToSagaDialogue, InputScreenAsDrawn) {
  Rig rig;
  rig.keyboard.type(workedExample);
  // The worked example ends before the closing question, so each test adds its own answer to it.
  rig.keyboard.type("N\r");
  EXPECT_EQ(rig.convertOnce(), 0);
  ASSERT_TRUE(rig.files.inputScreen);
  // One frame is held against two expectations: the golden of this name, and the input screen put
  // together from the worked example with the answers filled in.
  expectGolden(*rig.files.inputScreen, "adnd_to_saga_inputs");
  expectFrameShows(*rig.files.inputScreen,
                   answered(testing::adndToSagaInputScreen(), adndToSagaAnswers()));
}

TEST(AdndToSagaDialogue, ResultsScreenAsDrawn) {
  Rig rig;
  rig.keyboard.type(workedExample);
  rig.keyboard.type("N\r");
  EXPECT_EQ(rig.convertOnce(), 0);
  expectGolden(rig.screen(), "adnd_to_saga_results");
  expectFrameShows(rig.screen(), answered(adndToSagaResultsScreen(), {"N"}));
  EXPECT_EQ(rig.state.answer, "N");
}

TEST(AdndToSagaDialogue, StoresEachInputAndLeavesTheClosingAnswer) {
  Rig rig;
  rig.keyboard.type(workedExample);
  // Neither a yes nor a no, to show that the conversion keeps the answer as typed and leaves
  // judging it to the flow.
  rig.keyboard.type("maybe\r");
  EXPECT_EQ(rig.convertOnce(), 0);
  const AdndToSagaValues& values = rig.state.adndToSaga;
  EXPECT_EQ(values.maxMovementRating, 12);
  EXPECT_EQ(values.hitDice, 4);
  EXPECT_EQ(values.hdModifier, 1);
  EXPECT_EQ(values.maxIntelligenceScore, 10);
  EXPECT_EQ(values.intellectRating, 5);
  // Spell points are the square of the rating they belong to, here 5 times 5. Essence 4 would give
  // 16 in the same way, but the worked example's answer to that question leaves them at 0.
  EXPECT_EQ(values.sorcerySpellPoints, 25);
  EXPECT_EQ(values.maxMoraleRating, 9);
  EXPECT_EQ(values.essenceRating, 4);
  EXPECT_EQ(values.mysticismSpellPoints, 0);
  EXPECT_EQ(values.maxDamage, 8);
  EXPECT_EQ(values.armorClass, 5);
  EXPECT_EQ(rig.state.answer, "maybe");
}

TEST(AdndToSagaDialogue, RecordsTheSixTypedValues) {
  Rig rig;
  rig.keyboard.type(workedExample);
  // Enter alone answers the closing question; the record was already written before the results
  // appeared.
  rig.keyboard.type("\r");
  rig.convertOnce();
  EXPECT_EQ(rig.record(), testing::adndToSagaRecord);
}

TEST(AdndToSagaDialogue, ASecondConversionReplacesTheRecord) {
  Rig rig;
  rig.keyboard.type(workedExample);
  rig.keyboard.type("\r");
  rig.convertOnce();
  // Movement 2.5, Hit Dice 0, an empty modifier, Intelligence -3, n, Morale 0.5, y, damage 7,
  // Armor Class 12 and an empty closing answer. The record leaves out the modifier, the letters
  // and the closing answer, and writes 0.5 without its leading zero.
  rig.keyboard.type("2.5\r0\r\r-3\rn\r0.5\ry\r7\r12\r\r");
  rig.convertOnce();
  EXPECT_EQ(rig.record(), "2.5,0,-3,.5,7,12\r\n");
}

TEST(AdndToSagaDialogue, BlanksAroundTheLetterAreDroppedByLineInput) {
  Rig rig;
  // Only the fields named here differ from the worked example, so the ratings are still 5 and 4
  // and a yes to both questions gives 25 and 16.
  rig.keyboard.type(keysWithEnter(adndToSagaAnswers({.sorcery = "  y  ", .mysticism = " Y"})) +
                    "\r");
  rig.convertOnce();
  EXPECT_EQ(rig.state.adndToSaga.sorcerySpellPoints, 25);
  EXPECT_EQ(rig.state.adndToSaga.mysticismSpellPoints, 16);
}

TEST(AdndToSagaDialogue, AnEmptyModifierIsZero) {
  Rig rig;
  rig.keyboard.type(keysWithEnter(adndToSagaAnswers({.modifier = ""})) + "\r");
  rig.convertOnce();
  EXPECT_EQ(rig.state.adndToSaga.hdModifier, 0);
  // With a modifier of 0, the 4 Hit Dice give 12 on their own.
  EXPECT_EQ(trimmed(rowText(rig.screen(), 4)), "The monsters Physique Rating         = 12");
}

TEST(AdndToSagaDialogue, NegativeDefenseShowsBothMinusSigns) {
  Rig rig;
  rig.keyboard.type(keysWithEnter(adndToSagaAnswers({.armorClass = "15"})) + "\r");
  rig.convertOnce();
  // One minus sign ends the label and the other belongs to the value, so the expected screen below
  // is given -2 only.
  EXPECT_EQ(trimmed(rowText(rig.screen(), 18)), "The monsters Defense Rating is       --2");
  expectFrameShows(rig.screen(), adndToSagaResultsScreen({.defense = "-2"}));
}

TEST(AdndToSagaDialogue, NegativeDamageFollowsThePlusSign) {
  Rig rig;
  rig.keyboard.type(keysWithEnter(adndToSagaAnswers({.damage = "-8"})) + "\r");
  rig.convertOnce();
  // The plus is part of the label in the same way, and the value -4 stands behind it.
  EXPECT_EQ(trimmed(rowText(rig.screen(), 14)), "The monsters Damage Rating is        +-4");
  EXPECT_EQ(trimmed(rowText(rig.screen(), 16)), "The monsters Total Damage per attack = 9");
}

TEST(AdndToSagaDialogue, AStrayAnswerKeepsThePreviousMonstersSpellPoints) {
  Rig rig;
  std::vector<flow::FlowStep> steps;
  rig.keyboard.type(workedExampleFromTheMenu);
  // Y at the closing question starts a second conversion in the same run and on the same state,
  // which is how old points can survive.
  rig.keyboard.type("Y\r");
  // Intelligence 16 and Morale 2 would give 64 and 1; the stray answers keep 25 and 0.
  rig.keyboard.type(
      keysWithEnter(adndToSagaAnswers(
          {.intelligence = "16", .sorcery = "maybe", .morale = "2", .mysticism = "perhaps"})) +
      "\r");
  EXPECT_EQ(rig.runProgram(steps), 0);
  // The ratings follow the new inputs, 16 to 8 and 2 to 1; only the points, which wait for a
  // recognised letter, are left alone.
  EXPECT_EQ(trimmed(rowText(rig.screen(), 6)), "The monsters Intellect Rating        = 8");
  EXPECT_EQ(trimmed(rowText(rig.screen(), 8)), "The monsters Sorcery Spell Points    = 25");
  EXPECT_EQ(trimmed(rowText(rig.screen(), 10)), "The monsters Essence Rating          = 1");
  EXPECT_EQ(trimmed(rowText(rig.screen(), 12)), "The monsters Mysticism Spell Points  = 0");
  EXPECT_EQ(steps,
            (std::vector<flow::FlowStep>{flow::FlowStep::TitleMenu, flow::FlowStep::AdndToSaga,
                                         flow::FlowStep::AdndToSaga, flow::FlowStep::ProgramEnd}));
}

TEST(AdndToSagaDialogue, ClosingAnswerLeadsOnByTheTable) {
  using flow::FlowStep;
  // Only the single letters n and y count, in either case; a word that merely begins with one,
  // such as yes, ends the program like an empty answer.
  const struct {
    const char* name;
    const char* answer;
    FlowStep next;
  } cases[] = {
      {"empty", "", FlowStep::ProgramEnd}, {"the word yes", "yes", FlowStep::ProgramEnd},
      {"q", "q", FlowStep::ProgramEnd},    {"a digit", "1", FlowStep::ProgramEnd},
      {"n", "n", FlowStep::ProgramChoice}, {"N", "N", FlowStep::ProgramChoice},
      {"y", "y", FlowStep::AdndToSaga},    {"Y", "Y", FlowStep::AdndToSaga},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    std::vector<FlowStep> steps;
    rig.keyboard.type(workedExampleFromTheMenu);
    rig.keyboard.type(std::string(c.answer) + "\r");
    // After the program-choice prompt or a new conversion, stop at the farewell or the end.
    rig.keyboard.type("N\r");
    rig.keyboard.type(workedExample);
    rig.keyboard.type("\r");
    EXPECT_EQ(rig.runProgram(steps), 0);
    // Steps 0 and 1 are the title menu and the conversion; the step that the answer chose is read
    // at index 2, which has to exist.
    ASSERT_GE(steps.size(), 3u);
    EXPECT_EQ(steps[1], FlowStep::AdndToSaga);
    EXPECT_EQ(steps[2], c.next);
  }
}

TEST(AdndToSagaDialogue, AnEmptyClosingAnswerEndsWithoutTheFarewell) {
  Rig rig;
  std::vector<flow::FlowStep> steps;
  rig.keyboard.type(workedExampleFromTheMenu);
  rig.keyboard.type("\r");
  EXPECT_EQ(rig.runProgram(steps), 0);
  EXPECT_EQ(steps.back(), flow::FlowStep::ProgramEnd);
  // The results stay on screen, with the empty answer read on row 22.
  EXPECT_EQ(trimmed(rowText(rig.screen(), 20)), "Would you like to convert another monster? <Y/N>");
  EXPECT_EQ(trimmed(rowText(rig.screen(), 22)), "?");
  EXPECT_EQ(testing::keysLeft(rig.keyboard, rig.machine), 0u);
}

TEST(AdndToSagaDialogue, NoLeadsToTheProgramChoicePrompt) {
  Rig rig;
  std::vector<flow::FlowStep> steps;
  std::optional<ScreenFrame> choiceScreen;
  flow::StepActions actions = flow::programSteps(rig.machine, rig.state);
  // Kept as a copy, because the slot it comes from is replaced by the wrapper that calls it.
  const auto choose = actions[static_cast<std::size_t>(flow::FlowStep::ProgramChoice)];
  actions[static_cast<std::size_t>(flow::FlowStep::ProgramChoice)] = [&] {
    choose();
    // Taken as soon as the step returns, while the prompt is still on screen; a later step may
    // draw over it.
    choiceScreen = rig.screen();
  };
  rig.keyboard.type(workedExampleFromTheMenu);
  // The first N answers the conversion's closing question, the second one the program choice.
  rig.keyboard.type("N\rN\r");
  EXPECT_EQ(console::runProgram(rig.machine, [&] { flow::runFlow(rig.state, actions); }), 0);
  ASSERT_TRUE(choiceScreen);
  EXPECT_EQ(trimmed(rowText(*choiceScreen, 2)), "Would you like to use another program? <Y/N>");
}

TEST(AdndToSagaDialogue, EnterDuringTheWaitAnswersTheClosingPrompt) {
  using namespace std::chrono_literals;
  Rig rig;
  std::vector<flow::FlowStep> steps;
  rig.keyboard.type(workedExampleFromTheMenu);
  // The wait paces 320 items of about 4 ms each; half a second in is well inside it.
  const console::Instant duringWait = rig.clock.now() + 500ms;
  rig.keyboard.typeAt(duringWait, "\r");
  EXPECT_EQ(rig.runProgram(steps), 0);
  // The wait of about 1280 ms ran on past the key, which neither cut it short nor was lost: it
  // stayed queued until the closing prompt read it.
  EXPECT_GT(rig.clock.now(), duringWait + 500ms);
  EXPECT_EQ(rig.state.answer, "");
  EXPECT_EQ(steps.back(), flow::FlowStep::ProgramEnd);
  EXPECT_EQ(trimmed(rowText(rig.screen(), 22)), "?");
}

TEST(AdndToSagaDialogue, OverflowAfterAnInputStopsBeforeTheNextQuestion) {
  // A signed 32-bit number ends at 2147483647. The first input is far beyond that and the second
  // by only a half, which is enough.
  const struct {
    const char* name;
    const char* keys;
    int lastRow;  // the row of the read that overflowed
    const char* lastLine;
  } cases[] = {
      {"Intelligence", "12\r4\r1\r3000000000\r", 9, "? 3000000000"},
      {"Morale", "12\r4\r1\r10\ry\r2147483647.5\r", 13, "? 2147483647.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    rig.keyboard.type(c.keys);
    EXPECT_EQ(rig.convertOnce(), 255);
    EXPECT_EQ(rig.record(), "(none)");
    EXPECT_EQ(trimmed(rowText(rig.screen(), c.lastRow)), c.lastLine);
    // The next question would have been printed from here on. The report comes further down, and
    // if it were missing, rowStarting would give 0 and the last check would fail as well.
    EXPECT_EQ(trimmed(rowText(rig.screen(), c.lastRow + 1)), "");
    EXPECT_GT(rowStarting(rig.screen(), "Overflow"), c.lastRow);
  }
}

TEST(AdndToSagaDialogue, OverflowOnTheResultsScreenFollowsItsLabel) {
  // These inputs are accepted when typed and fail only when one result is worked out. 1E308 is
  // still a valid double, whose limit is about 1.8E308, and -2147483638 still fits in 32 bits.
  const struct {
    const char* name;
    // Fields left out keep the worked example's answers, so a single input brings on the overflow.
    AdndAnswers answers;
    int labelRow;
  } cases[] = {
      {"Coordination", {.movement = "2147483647.5"}, 2},
      {"Physique", {.hitDice = "1E308"}, 4},
      {"Damage", {.damage = "3000000000"}, 14},
      {"Defense", {.armorClass = "-2147483638"}, 18},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    rig.keyboard.type(keysWithEnter(adndToSagaAnswers(c.answers)));
    EXPECT_EQ(rig.convertOnce(), 255);
    // A label takes 38 columns, with the equals, plus or minus sign in the last; a value would
    // start behind that and make the whole row differ from its label.
    const std::string label = rowText(rig.screen(), c.labelRow).substr(0, 38);
    EXPECT_TRUE(label.starts_with("The monsters ")) << label;
    EXPECT_EQ(trimmed(rowText(rig.screen(), c.labelRow)), trimmed(label));  // no value after it
    EXPECT_GT(rowStarting(rig.screen(), "Overflow"), c.labelRow);
  }
}

TEST(AdndToSagaDialogue, ARecordFailureStopsBeforeTheWait) {
  Rig rig;
  // The rig starts without a record file, so the opening goes on to Create and fails there.
  rig.files.failAt(testing::FileOperation::Create, 1, console::ErrorCode::PermissionDenied);
  rig.keyboard.type(workedExample);
  EXPECT_EQ(rig.convertOnce(), 255);
  // The last question is still on screen, so the failure came after the inputs and before the
  // results were drawn.
  EXPECT_GT(rowStarting(rig.screen(), "Please enter the monster's Armor Class"), 0);
  // errorMessage needs no namespace here, because it is found through the type of its argument.
  EXPECT_GT(rowStarting(rig.screen(), errorMessage(console::ErrorCode::PermissionDenied)), 0);
  // The wait announces itself with this line, so row 0 shows that it had not begun.
  EXPECT_EQ(rowStarting(rig.screen(), "Please hold"), 0);
  EXPECT_EQ(rig.record(), "(none)");
}

}  // namespace
}  // namespace quorvath::convert
