// The SAGA-to-AD&D conversion in a real 80x25 pseudo-terminal: the screens as a terminal shows
// them, row by row and in their colours, the record file, another monster, and the overflow.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "support/conversions/worked_examples.h"
#include "support/runs/pty_harness.h"
#include "support/runs/pty_steps.h"
#include "support/runs/redirected_run.h"
#include "support/runs/written_terminal_screen.h"
#include "support/screens/written_screen.h"

namespace quorvath::testing {
namespace {

void chooseSagaToAdnd(PtyHarness& pty) {
  ASSERT_TRUE(pty.waitForText("What option would you like to use today?")) << pty.screenDump();
  ASSERT_TRUE(answerAt(pty, menuPromptRow, sagaToAdndChoice));
}

// The ratings on the rows of the input screen: prompts on 2, 4, ... 12, reads below them.
void enterRatings(PtyHarness& pty, const Answers& ratings) {
  ASSERT_TRUE(pty.waitFor([&] {
    return pty.rowText(2) == "Please enter the monster's Coordination Rating :";
  })) << pty.screenDump();
  ASSERT_TRUE(answerInputScreen(pty, ratings));
}

void waitForResults(PtyHarness& pty) {
  ASSERT_TRUE(pty.waitFor([&] {
    return pty.rowText(16) == "Would you like to convert another monster? <Y/N>" &&
           pty.rowText(18) == "?" && pty.cursor().row == 18;
  })) << pty.screenDump();
}

TEST(SagaToAdndTerminal, TheExampleThenAnotherMonster) {
  TemporaryDirectory work;
  PtyHarness pty(inDirectory(work));
  ASSERT_NO_FATAL_FAILURE(chooseSagaToAdnd(pty));
  ASSERT_NO_FATAL_FAILURE(enterRatings(pty, sagaToAdndAnswers()));

  ASSERT_TRUE(pty.waitForText("Please hold while we convert statistics...")) << pty.screenDump();
  ASSERT_NO_FATAL_FAILURE(waitForResults(pty));
  expectTerminalShows(pty, sagaToAdndResultsScreen());
  EXPECT_EQ(work.read("MonStat.DAT"), sagaToAdndRecord);

  // "y" starts again on a cleared screen; a Defense rating with no row in the table keeps the
  // Armor Class the first conversion ended with.
  pty.send("y<enter>");
  ASSERT_NO_FATAL_FAILURE(enterRatings(pty, sagaToAdndAnswers({.defense = "2.5"})));
  ASSERT_NO_FATAL_FAILURE(waitForResults(pty));
  expectTerminalShows(pty, sagaToAdndResultsScreen({.armorClass = "4"}));
  EXPECT_EQ(work.read("MonStat.DAT"), sagaToAdndRecord);

  pty.send("n<enter>");
  ASSERT_TRUE(pty.waitFor([&] {
    return pty.rowText(2) == "Would you like to use another program? <Y/N>";
  })) << pty.screenDump();
  pty.send("<c-c>");
  ASSERT_TRUE(pty.waitForText("Hit any key to return to system")) << pty.screenDump();
  const auto status = pressKeysUntilExit(pty);
  ASSERT_TRUE(status) << pty.screenDump();
  EXPECT_TRUE(status->exited);
  EXPECT_EQ(status->code, 0);
  EXPECT_TRUE(pty.modesRestored());
}

void finishAtProgramChoice(PtyHarness& pty) {
  pty.send("n<enter>");
  ASSERT_TRUE(pty.waitForText("Would you like to use another program? <Y/N>")) << pty.screenDump();
  pty.send("<c-c>");
  ASSERT_TRUE(pty.waitForText("Hit any key to return to system")) << pty.screenDump();
  ASSERT_TRUE(pressKeysUntilExit(pty)) << pty.screenDump();
}

TEST(SagaToAdndTerminal, InputAndWaitScreensInTheirColours) {
  TemporaryDirectory work;
  PtyHarness pty(inDirectory(work));
  ASSERT_NO_FATAL_FAILURE(chooseSagaToAdnd(pty));
  Answers ratings = sagaToAdndAnswers();
  const Answers lastRating = {ratings.back()};
  ratings.pop_back();
  ASSERT_NO_FATAL_FAILURE(enterRatings(pty, ratings));
  // The last read waits: everything above it stays as typed.
  ASSERT_TRUE(pty.waitFor([&] { return pty.rowText(13) == "?" && pty.cursor().row == 13; }))
      << pty.screenDump();
  expectTerminalShows(pty, answered(sagaToAdndInputScreen(), ratings));
  pty.send(terminalKeys(lastRating));

  // The wait lasts over a second on a terminal: long enough to see its passes in their colours.
  ASSERT_TRUE(pty.waitFor([&] {
    return pty.rowText(2) == "Please hold while we convert statistics..." &&
           pty.rowText(4) == std::string(80, '.') && pty.cell(2, 1).foreground == 13 &&
           pty.cell(3, 1).foreground == 1 && pty.cell(3, 80).foreground == 1 &&
           pty.cell(4, 1).foreground == 9 && pty.cell(4, 80).foreground == 9;
  })) << pty.screenDump();
  ASSERT_NO_FATAL_FAILURE(waitForResults(pty));
  ASSERT_NO_FATAL_FAILURE(finishAtProgramChoice(pty));
}

TEST(SagaToAdndTerminal, APhysiqueBeyondThe32BitRangeIsOverflow) {
  TemporaryDirectory work;
  PtyHarness pty(inDirectory(work));
  ASSERT_NO_FATAL_FAILURE(chooseSagaToAdnd(pty));
  ASSERT_TRUE(pty.waitFor([&] {
    return pty.rowText(2) == "Please enter the monster's Coordination Rating :";
  })) << pty.screenDump();
  ASSERT_TRUE(answerAt(pty, 3, "6"));
  ASSERT_TRUE(answerAt(pty, 5, "3000000000"));
  ASSERT_TRUE(pty.waitForText("Hit any key to return to system")) << pty.screenDump();
  EXPECT_EQ(pty.rowText(5), "? 3000000000");
  EXPECT_FALSE(pty.screenContains("Intellect")) << pty.screenDump();
  int reportRow = 0;
  for (int row = 6; row <= 24 && reportRow == 0; ++row) {
    if (pty.rowText(row).starts_with("Overflow in module QUORVATH at address ")) reportRow = row;
  }
  ASSERT_NE(reportRow, 0) << pty.screenDump();
  EXPECT_EQ(pty.rowText(reportRow + 1), "");
  EXPECT_EQ(pty.rowText(reportRow + 2), "Hit any key to return to system");
  const auto status = pressKeysUntilExit(pty);
  ASSERT_TRUE(status) << pty.screenDump();
  EXPECT_TRUE(status->exited);
  EXPECT_EQ(status->code, 255);
  EXPECT_TRUE(pty.modesRestored());
  EXPECT_FALSE(std::filesystem::exists(work.path() / "MonStat.DAT"));
}

}  // namespace
}  // namespace quorvath::testing
