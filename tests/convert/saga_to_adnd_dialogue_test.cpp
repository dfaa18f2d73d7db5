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
#include "support/golden.h"
#include "support/test_machine.h"

namespace quorvath::convert {
namespace {

using testing::expectGolden;
using testing::rowText;
using testing::TestMachine;

// Coordination 6, Physique 9, Intellect 5, Essence 7, Damage 4, Defense 3.
constexpr std::string_view exampleRatings = "6\r9\r5\r7\r4\r3\r";

std::string row(const console::ScreenFrame& frame, int r) {
  std::string text = rowText(frame, r);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

int foregroundAt(const console::ScreenFrame& frame, int r, int column) {
  return frame.at(r, column).attribute & 0x0F;
}

bool screenShows(const console::ScreenFrame& frame, std::string_view text) {
  for (int r = 1; r <= console::screenRows; ++r) {
    if (rowText(frame, r).find(text) != std::string::npos) return true;
  }
  return false;
}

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
  EXPECT_EQ(row(screen, 1), "");
  for (int prompt = 0; prompt < 6; ++prompt) {
    SCOPED_TRACE("prompt " + std::to_string(prompt + 1));
    const int promptRow = 2 + 2 * prompt;
    EXPECT_EQ(row(screen, promptRow).rfind("Please enter the monster's ", 0), 0u);
    EXPECT_EQ(foregroundAt(screen, promptRow, 1), 10);
    EXPECT_EQ(rowText(screen, promptRow + 1).substr(0, 2), "? ");
    EXPECT_EQ(foregroundAt(screen, promptRow + 1, 1), 11);
  }
  EXPECT_EQ(row(screen, 14), "");
  EXPECT_EQ(screen.cursorRow, 15);
  EXPECT_EQ(test.machine.console.screen().foreground(), 11);
}

struct InputOverflowCase {
  const char* name;
  std::string keys;
  const char* lastPromptShown;
  const char* firstPromptNotShown;
};

TEST(SagaToAdndInput, OverflowStopsRightAfterItsInput) {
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
    EXPECT_TRUE(screenShows(test.screen(), "Overflow in module QUORVATH at address "));
  }
}

TEST(SagaToAdndWait, ScreenWhenItEnds) {
  TestMachine test;
  ProgramState state;
  test.machine.console.setColor(11);
  test.run([&] { showConversionWait(test.machine, state.wait); });
  expectGolden(test.screen(), "saga_to_adnd_wait");
  EXPECT_EQ(test.machine.console.screen().foreground(), 0);
}

TEST(SagaToAdndWait, FourPassesOfEightyInTheirColours) {
  TestMachine test;
  ProgramState state;
  test.run([&] { showConversionWait(test.machine, state.wait); });
  const console::ScreenFrame& screen = test.screen();
  EXPECT_EQ(row(screen, 2), "Please hold while we convert statistics...");
  EXPECT_EQ(foregroundAt(screen, 2, 1), 13);
  struct Pass {
    int row;
    char character;
    int color;
  };
  for (const Pass pass : {Pass{3, '.', 1}, Pass{4, '.', 9}, Pass{5, '.', 11}, Pass{6, ' ', 0}}) {
    SCOPED_TRACE("row " + std::to_string(pass.row));
    EXPECT_EQ(rowText(screen, pass.row), std::string(80, pass.character));
    for (int column = 1; column <= console::screenColumns; ++column) {
      EXPECT_EQ(foregroundAt(screen, pass.row, column), pass.color) << "column " << column;
    }
  }
  EXPECT_EQ(row(screen, 7), "");
}

// 320 items, each followed by 2001 counting steps of about two microseconds on a display.
TEST(SagaToAdndWait, PacedByTheClockOnADisplayOnly) {
  constexpr auto paced = std::chrono::nanoseconds(320LL * 2001 * 2000);
  for (const bool redirected : {false, true}) {
    SCOPED_TRACE(redirected ? "output redirected" : "output on the display");
    TestMachine test(true, !redirected);
    ProgramState state;
    const console::Instant start = test.clock.now();
    test.run([&] { showConversionWait(test.machine, state.wait); });
    EXPECT_EQ(test.clock.now() - start, redirected ? console::Instant{0} : paced);
    EXPECT_EQ(state.wait.busyCounter, 2001.0f);
  }
}

TEST(SagaToAdndWait, KeysTypedMeanwhileStayForTheNextRead) {
  TestMachine test;
  ProgramState state;
  test.keyboard.type("\r");
  test.run([&] { showConversionWait(test.machine, state.wait); });
  EXPECT_EQ(test.keyboard.keysLeft(), 1u);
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
  const console::ScreenFrame& screen = test.screen();
  struct Line {
    int row;
    const char* text;
    int color;
  };
  const Line lines[] = {
      {1, "", 7},
      {2, "The monster's Maximum Movement Rating = 12", 11},
      {3, "", 15},
      {4, "The monster's Hit Dice                = 3", 15},
      {5, "The monster's Maximum Hit Points      = 24", 15},
      {6, "", 10},
      {7, "The monster's Morale                  = 14", 10},
      {8, "", 9},
      {9, "The monster's Maximum Damage is       = 8", 9},
      {10, "", 14},
      {11, "The monster's Armor Class             = 4", 14},
      {12, "", 13},
      {13, "The monster's Intelligence            = 10", 13},
      {14, "The monster's Intelligence Rating is Avg (8-10)", 13},
      {15, "", 13},
      {16, "Would you like to convert another monster? <Y/N>", 12},
      {17, "", 12},
      {18, "? Y", 15},
  };
  for (const Line& line : lines) {
    SCOPED_TRACE("row " + std::to_string(line.row));
    EXPECT_EQ(row(screen, line.row), line.text);
    EXPECT_EQ(foregroundAt(screen, line.row, 1), line.color);
    // The value follows its label at once and takes its colour.
    if (std::string_view(line.text).find(" = ") != std::string_view::npos) {
      EXPECT_EQ(foregroundAt(screen, line.row, 41), line.color);
    }
  }
  EXPECT_EQ(state.answer, "Y");
}

TEST(SagaToAdndResults, ScreenAsDrawnWithoutBandLine) {
  TestMachine test;
  ProgramState state;
  state.sagaToAdnd = exampleResults();
  state.sagaToAdnd.intellectRating = 0.25;
  state.sagaToAdnd.intelligence = 0.5;
  test.keyboard.type("\r");
  test.run([&] { showSagaResults(test.machine, state); });
  const console::ScreenFrame& screen = test.screen();
  expectGolden(screen, "saga_to_adnd_results_no_band");
  EXPECT_EQ(rowText(screen, 13).substr(0, 43), "The monster's Intelligence            = .5 ");
  EXPECT_EQ(row(screen, 14), "");
  EXPECT_EQ(row(screen, 15), "Would you like to convert another monster? <Y/N>");
  EXPECT_EQ(state.answer, "");
}

struct ResultOverflowCase {
  const char* name;
  double SagaToAdndValues::*rating;
  int labelRow;
  const char* label;
};

// A doubled rating past the double range stops the program after its label, with the lines
// above it on the screen.
TEST(SagaToAdndResults, OverflowStopsAfterTheLabel) {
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
    state.sagaToAdnd.*c.rating = -aboveHalf;
    EXPECT_EQ(test.run([&] { showSagaResults(test.machine, state); }), console::failureExitStatus);
    const console::ScreenFrame& screen = test.screen();
    EXPECT_EQ(row(screen, c.labelRow), c.label);
    EXPECT_EQ(row(screen, c.labelRow + 1).rfind("Overflow in module QUORVATH at address ", 0), 0u);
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
  EXPECT_EQ(test.files.files["MonStat.DAT"], "6,9,3,5,10,7,0,4\r\n");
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
  test.keyboard.type("-1.5\r2\r0.25\r-3\r1\r2.5\r");
  test.keyboard.type("n\r");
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
  test.files.failAt(testing::FileOperation::Write, 1, console::ErrorCode::DiskFull);
  test.keyboard.type(exampleRatings);
  test.keyboard.type("n\r");
  EXPECT_EQ(test.run([&] { runSagaToAdnd(test.machine, state); }), console::failureExitStatus);
  EXPECT_TRUE(screenShows(test.screen(), "Disk full in module QUORVATH at address "));
  EXPECT_TRUE(screenShows(test.screen(), "Defense Rating (Number Only, no -) :"));
  EXPECT_FALSE(screenShows(test.screen(), "Please hold"));
  EXPECT_EQ(test.files.openHandles(), 0u);
}

}  // namespace
}  // namespace quorvath::convert
