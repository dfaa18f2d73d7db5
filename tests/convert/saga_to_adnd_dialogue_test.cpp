// The SAGA-to-AD&D dialogue in-process: its three screens as drawn, the rules run right after
// their input, the record line, the wait's pacing, and the overflows at the moments they happen.

#include "convert/saga_to_adnd_dialogue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>

#include "console/program_run.h"
#include "convert/conversion_wait.h"
#include "support/conversions/worked_examples.h"
#include "support/fakes/test_machine.h"
#include "support/screens/golden.h"
#include "support/screens/written_screen.h"

namespace quorvath::convert {
namespace {

using testing::answered;
using testing::expectFrameShows;
using testing::expectGolden;
using testing::rowText;
using testing::TestMachine;

// Runs the dialogue against a test machine whose keyboard, screen, files and clock the tests
// control. The input screen reads six ratings and stores them with the values derived from them,
// the wait screen passes the time, and the results screen shows the stored values and reads the
// answer into the program state. A full conversion also writes MonStat.DAT between input and wait.
// Keys are queued before the run starts, and one ProgramState carried through two conversions
// keeps what the first one left. These keys answer the six input prompts, with Enter after each
// answer.
const std::string exampleRatings = testing::keysWithEnter(testing::sagaToAdndAnswers());

std::string row(const console::ScreenFrame& frame, int r) {
  return testing::trimmed(rowText(frame, r));
}

// Rows count from 1, and a text is found only if it lies within a single row.
bool screenShows(const console::ScreenFrame& frame, std::string_view text) {
  for (int r = 1; r <= console::screenRows; ++r) {
    if (rowText(frame, r).find(text) != std::string::npos) return true;
  }
  return false;
}

// The state that the example input leaves behind, so the results screen can be tested without
// typing. Derived fields must agree with their ratings: physique 9 gives 3 Hit Dice, intellect 5
// gives intelligence 10 and defense 3 gives Armor Class 4.
SagaToAdndValues exampleResults() {
  SagaToAdndValues values;
  values.coordinationRating = 6;
  values.physiqueRating = 9;
  values.hitDice = 3;
  values.intellectRating = 5;
  values.intelligence = 10;
  values.essenceRating = 7;
  values.damageRating = 4;
  values.defenseRating = 3;
  values.armorClass = 4;
  return values;
}

TEST(SagaToAdndInput, ScreenAsDrawnAndTheStoredResults) {
  TestMachine test;
  SagaToAdndValues values;
  test.keyboard.type(exampleRatings);
  EXPECT_EQ(test.run([&] { readSagaRatings(test.machine, values); }), 0);
  expectGolden(test.screen(), "saga_to_adnd_input");

  EXPECT_EQ(values.coordinationRating, 6);
  EXPECT_EQ(values.physiqueRating, 9);
  EXPECT_EQ(values.hitDice, 3);
  EXPECT_EQ(values.intellectRating, 5);
  EXPECT_EQ(values.intelligence, 10);
  EXPECT_EQ(values.essenceRating, 7);
  EXPECT_EQ(values.damageRating, 4);
  EXPECT_EQ(values.defenseRating, 3);
  EXPECT_EQ(values.armorClass, 4);
}

TEST(SagaToAdndInput, PromptsInLightGreenAnswersInLightCyan) {
  TestMachine test;
  SagaToAdndValues values;
  test.keyboard.type(exampleRatings);
  test.run([&] { readSagaRatings(test.machine, values); });
  const console::ScreenFrame& screen = test.screen();
  expectFrameShows(screen,
                   answered(testing::sagaToAdndInputScreen(), testing::sagaToAdndAnswers()));
  EXPECT_EQ(screen.cursorRow, 15);
  // The colour of the last answer stays set when the input ends, and the wait screen starts from
  // it.
  EXPECT_EQ(test.machine.console.screen().foreground(), 11);
}

// The two prompts enclose the point where the program must stop: the first has been shown, the
// second must not appear.
struct InputOverflowCase {
  const char* name;
  std::string keys;
  const char* lastPromptShown;
  const char* firstPromptNotShown;
};

TEST(SagaToAdndInput, OverflowStopsRightAfterItsInput) {
  // Physique fails while its Hit Dice are derived, since 2147483647.5 rounds to 2147483648, one
  // past the 32-bit range. Intellect fails when doubled, as 2e308 is larger than any double.
  // Deriving only after the last input would let the later prompts appear.
  const InputOverflowCase cases[] = {
      {"physique beyond the 32-bit range", "6\r3000000000\r",
       "Physique Rating :", "Intellect Rating :"},
      {"physique just past the top", "6\r2147483647.5\r",
       "Physique Rating :", "Intellect Rating :"},
      {"intellect beyond half the double range", "6\r9\r1e308\r",
       "Intellect Rating :", "Essence Rating :"},
  };
  for (const InputOverflowCase& c : cases) {
    SCOPED_TRACE(c.name);
    TestMachine test;
    SagaToAdndValues values;
    test.keyboard.type(c.keys);
    EXPECT_EQ(test.run([&] { readSagaRatings(test.machine, values); }), console::failureExitStatus);
    EXPECT_TRUE(screenShows(test.screen(), c.lastPromptShown));
    EXPECT_FALSE(screenShows(test.screen(), c.firstPromptNotShown));
    // The search text ends before the address, so the test does not depend on its value.
    EXPECT_TRUE(screenShows(test.screen(), "Overflow in module QUORVATH at address "));
  }
}

TEST(SagaToAdndWait, ScreenWhenItEnds) {
  TestMachine test;
  ProgramState state;
  // Sets the colour that the input screen leaves behind, because the wait draws its first blank in
  // the current colour.
  test.machine.console.setColor(11);
  test.run([&] { showConversionWait(test.machine, state.wait); });
  expectGolden(test.screen(), "saga_to_adnd_wait");
  // The wait leaves the foreground at 0, so whatever is drawn next must set its own colour to be
  // seen on black.
  EXPECT_EQ(test.machine.console.screen().foreground(), 0);
}

TEST(SagaToAdndWait, FourPassesOfEightyInTheirColours) {
  TestMachine test;
  ProgramState state;
  test.run([&] { showConversionWait(test.machine, state.wait); });
  // Drawn on a fresh console: its first blank is in the starting colour.
  expectFrameShows(test.screen(), testing::conversionWaitScreen(testing::startColor));
}

// 320 items, each followed by 2001 counting steps of about two microseconds on a display.
TEST(SagaToAdndWait, PacedByTheClockOnADisplayOnly) {
  // That is 640320 steps of 2000 nanoseconds, or 1.28064 seconds. The LL suffix makes the product
  // 64-bit.
  constexpr auto paced = std::chrono::nanoseconds(320LL * 2001 * 2000);
  for (const bool redirected : {false, true}) {
    SCOPED_TRACE(redirected ? "output redirected" : "output on the display");
    TestMachine test(true, !redirected);
    ProgramState state;
    const console::Instant start = test.clock.now();
    test.run([&] { showConversionWait(test.machine, state.wait); });
    // The comparison can be exact because the time comes from the test machine's clock: redirected
    // output must not advance it at all.
    EXPECT_EQ(test.clock.now() - start, redirected ? console::Instant{0} : paced);
    // The counter ends at the same value in both modes, so leaving out the delay does not change
    // the state.
    EXPECT_EQ(state.wait.busyCounter, 2001.0f);
  }
}

// The wait must not read the keyboard; an Enter pressed during it is still there to answer the
// next prompt.
TEST(SagaToAdndWait, KeysTypedMeanwhileStayForTheNextRead) {
  TestMachine test;
  ProgramState state;
  test.keyboard.type("\r");
  test.run([&] { showConversionWait(test.machine, state.wait); });
  EXPECT_EQ(test.keysLeft(), 1u);
}

TEST(SagaToAdndResults, ScreenAsDrawnWithBandLine) {
  TestMachine test;
  ProgramState state;
  state.sagaToAdnd = exampleResults();
  test.keyboard.type("n\r");
  test.run([&] { showSagaResults(test.machine, state); });
  expectGolden(test.screen(), "saga_to_adnd_results");
  EXPECT_EQ(state.answer, "n");
}

TEST(SagaToAdndResults, RowsAndColours) {
  TestMachine test;
  ProgramState state;
  state.sagaToAdnd = exampleResults();
  test.keyboard.type("Y\r");
  test.run([&] { showSagaResults(test.machine, state); });
  // Drawn on a fresh console, without the wait before it.
  expectFrameShows(test.screen(),
                   answered(testing::sagaToAdndResultsScreen({}, testing::startColor), {"Y"}));
  EXPECT_EQ(state.answer, "Y");
}

TEST(SagaToAdndResults, ScreenAsDrawnWithoutBandLine) {
  TestMachine test;
  ProgramState state;
  state.sagaToAdnd = exampleResults();
  // 0.25 doubles to 0.5, which belongs to no intelligence band, so row 14 stays blank.
  state.sagaToAdnd.intellectRating = 0.25;
  state.sagaToAdnd.intelligence = 0.5;
  test.keyboard.type("\r");
  test.run([&] { showSagaResults(test.machine, state); });
  const console::ScreenFrame& screen = test.screen();
  expectGolden(screen, "saga_to_adnd_results_no_band");
  // A fraction below one is shown without its leading zero. The raw row is compared here because
  // trimming would hide the spacing.
  EXPECT_EQ(rowText(screen, 13).substr(0, 43), "The monster's Intelligence            = .5 ");
  EXPECT_EQ(row(screen, 14), "");
  EXPECT_EQ(row(screen, 15), "Would you like to convert another monster? <Y/N>");
  // Enter alone is stored as an empty answer.
  EXPECT_EQ(state.answer, "");
}

// The member pointer picks the rating to spoil, so one loop covers three fields.
struct ResultOverflowCase {
  const char* name;
  double SagaToAdndValues::*rating;
  int labelRow;
  const char* label;
};

// A doubled rating past the double range stops the program after its label, with the lines
// above it on the screen.
TEST(SagaToAdndResults, OverflowStopsAfterTheLabel) {
  // The first double above half the largest one; doubling it, with either sign, leaves the double
  // range.
  const double aboveHalf =
      std::nextafter(std::numeric_limits<double>::max() / 2, std::numeric_limits<double>::max());
  const ResultOverflowCase cases[] = {
      {"coordination", &SagaToAdndValues::coordinationRating, 2,
       "The monster's Maximum Movement Rating ="},
      {"essence", &SagaToAdndValues::essenceRating, 7, "The monster's Morale                  ="},
      {"damage", &SagaToAdndValues::damageRating, 9, "The monster's Maximum Damage is       ="},
  };
  for (const ResultOverflowCase& c : cases) {
    SCOPED_TRACE(c.name);
    TestMachine test;
    ProgramState state;
    state.sagaToAdnd = exampleResults();
    // Only this rating is replaced. The others keep their example values, so the rows above the
    // failing label can still be drawn.
    state.sagaToAdnd.*c.rating = -aboveHalf;
    EXPECT_EQ(test.run([&] { showSagaResults(test.machine, state); }), console::failureExitStatus);
    const console::ScreenFrame& screen = test.screen();
    EXPECT_EQ(row(screen, c.labelRow), c.label);
    EXPECT_EQ(row(screen, c.labelRow + 1).rfind("Overflow in module QUORVATH at address ", 0), 0u);
    // For coordination, row 2 is the failing label itself and has no value. In the other cases it
    // must still show 12, twice the rating 6.
    if (c.labelRow > 2) {
      EXPECT_EQ(row(screen, 2), "The monster's Maximum Movement Rating = 12");
    }
  }
}

TEST(SagaToAdndRecord, EightValuesWithTheSeventhAlwaysZero) {
  TestMachine test;
  ProgramState state;
  test.keyboard.type(exampleRatings);
  test.keyboard.type("n\r");
  EXPECT_EQ(test.run([&] { runSagaToAdnd(test.machine, state); }), 0);
  EXPECT_EQ(test.files.files["MonStat.DAT"], testing::sagaToAdndRecord);
  // The file must be closed again by the time the conversion returns.
  EXPECT_EQ(test.files.openHandles(), 0u);
  EXPECT_EQ(state.answer, "n");
}

// The state is never reset: the second conversion replaces the record, and a Defense rating
// without a row keeps the Armor Class the first one ended with.
TEST(SagaToAdndRecord, ASecondConversionReplacesTheLineAndKeepsTheArmorClass) {
  TestMachine test;
  ProgramState state;
  test.keyboard.type(exampleRatings);
  test.keyboard.type("y\r");
  // Physique 2 gives 0 Hit Dice, intellect 0.25 gives intelligence .5, and defense 2.5 has no row
  // in the Armor Class table, so the 4 from defense 3 remains. The typed damage 1 and defense 2.5
  // do not appear in the record.
  test.keyboard.type("-1.5\r2\r0.25\r-3\r1\r2.5\r");
  test.keyboard.type("n\r");
  // One call performs one conversion and leaves the answer in the state for its caller. The first
  // answer is checked between the calls because the second conversion overwrites it.
  EXPECT_EQ(test.run([&] {
    runSagaToAdnd(test.machine, state);
    EXPECT_EQ(state.answer, "y");
    runSagaToAdnd(test.machine, state);
  }),
            0);
  EXPECT_EQ(test.files.files["MonStat.DAT"], "-1.5,2,0,.25,.5,-3,0,4\r\n");
  EXPECT_EQ(row(test.screen(), 11), "The monster's Armor Class             = 4");
  EXPECT_EQ(state.answer, "n");
}

TEST(SagaToAdndRecord, AFileFailureStopsBeforeTheWait) {
  TestMachine test;
  ProgramState state;
  test.files.files["MonStat.DAT"] = "old line\r\n";
  // The first write fails, after the file has been opened, which lets the test check that the
  // handle is closed on the error path too.
  test.files.failAt(testing::FileOperation::Write, 1, console::ErrorCode::DiskFull);
  test.keyboard.type(exampleRatings);
  test.keyboard.type("n\r");
  EXPECT_EQ(test.run([&] { runSagaToAdnd(test.machine, state); }), console::failureExitStatus);
  EXPECT_TRUE(screenShows(test.screen(), "Disk full in module QUORVATH at address "));
  // The input screen is still visible and the wait has not begun, which fixes the order: the
  // record is written after the last input and before the wait.
  EXPECT_TRUE(screenShows(test.screen(), "Defense Rating (Number Only, no -) :"));
  EXPECT_FALSE(screenShows(test.screen(), "Please hold"));
  EXPECT_EQ(test.files.openHandles(), 0u);
}

}  // namespace
}  // namespace quorvath::convert
