// The AD&D-to-SAGA conversion in a real 80x25 pseudo-terminal: the results at their rows and
// colours, the record file, and an Enter typed while the wait is still animating.

#include <gtest/gtest.h>

#include <string>

#include "support/conversions/worked_examples.h"
#include "support/runs/pty_harness.h"
#include "support/runs/pty_steps.h"
#include "support/runs/redirected_run.h"
#include "support/runs/written_terminal_screen.h"
#include "support/screens/written_screen.h"

namespace quorvath::testing {
namespace {

const std::string workedExample = terminalKeys(adndToSagaFromTheMenu());

// The results' last row, where the closing answer is read.
constexpr int closingReadRow = 22;

TEST(AdndToSagaTerminal, WorkedExampleShowsItsResultsInTheirColours) {
  TemporaryDirectory directory;
  PtyHarness pty(inDirectory(directory));
  ASSERT_TRUE(atMenuPrompt(pty));
  pty.send(workedExample);
  ASSERT_TRUE(pty.waitForText("Would you like to convert another monster? <Y/N>"))
      << pty.screenDump();
  ASSERT_TRUE(readWaitsAt(pty, closingReadRow));
  expectTerminalShows(pty, adndToSagaResultsScreen());
  EXPECT_EQ(directory.read("MonStat2.DAT"), adndToSagaRecord);

  pty.send("<enter>");
  const auto status = pty.waitForExit();
  ASSERT_TRUE(status) << pty.screenDump();
  EXPECT_TRUE(status->exited);
  EXPECT_EQ(status->code, 0);
  EXPECT_FALSE(pty.screenContains("Bye-bye!"));
  EXPECT_TRUE(pty.screenContains("The monsters Defense Rating is       - 2"));
}

TEST(AdndToSagaTerminal, EnterDuringTheWaitAnswersTheClosingPrompt) {
  TemporaryDirectory directory;
  PtyHarness pty(inDirectory(directory));
  ASSERT_TRUE(atMenuPrompt(pty));
  pty.send(workedExample);
  // The first pass of dots has begun and the last has not: the animation is running.
  ASSERT_TRUE(pty.waitFor([&] {
    return pty.rowText(2) == "Please hold while we convert statistics..." &&
           !pty.rowText(3).empty() && pty.rowText(5).size() < 80;
  })) << pty.screenDump();
  pty.send("<enter>");
  const auto status = pty.waitForExit();
  ASSERT_TRUE(status) << pty.screenDump();
  EXPECT_TRUE(status->exited);
  EXPECT_EQ(status->code, 0);
  EXPECT_EQ(pty.rowText(20), "Would you like to convert another monster? <Y/N>");
  EXPECT_EQ(pty.rowText(22), "?");
  EXPECT_FALSE(pty.screenContains("Bye-bye!"));
}

TEST(AdndToSagaTerminal, NegativeDefenseShowsBothMinusSigns) {
  TemporaryDirectory directory;
  PtyHarness pty(inDirectory(directory));
  ASSERT_TRUE(atMenuPrompt(pty));
  pty.send(terminalKeys(adndToSagaFromTheMenu({.armorClass = "15"})));
  ASSERT_TRUE(readWaitsAt(pty, closingReadRow));
  expectTerminalShows(pty, adndToSagaResultsScreen({.defense = "-2"}));
  pty.send("<enter>");
  ASSERT_TRUE(pty.waitForExit());
}

TEST(AdndToSagaTerminal, AStraySorceryAnswerShowsThePreviousSpellPoints) {
  TemporaryDirectory directory;
  PtyHarness pty(inDirectory(directory));
  ASSERT_TRUE(atMenuPrompt(pty));
  pty.send(workedExample);
  ASSERT_TRUE(readWaitsAt(pty, closingReadRow));
  pty.send("Y<enter>");
  // The first prompt again, on a cleared screen.
  ASSERT_TRUE(pty.waitFor([&] {
    return pty.rowText(2) == "Please enter the monster's Maximum Movement Rating :" &&
           pty.rowText(3) == "?";
  })) << pty.screenDump();
  for (int row = 4; row <= 25; ++row) EXPECT_EQ(pty.rowText(row), "") << "row " << row;
  // Intelligence 16 gives Intellect 8, whose square the stray answer does not store.
  pty.send(terminalKeys(adndToSagaAnswers({.intelligence = "16", .sorcery = "maybe"})));
  ASSERT_TRUE(readWaitsAt(pty, closingReadRow));
  expectTerminalShows(pty, adndToSagaResultsScreen({.intellect = "8", .sorcery = "25"}));
  EXPECT_EQ(directory.read("MonStat2.DAT"), "12,4,16,9,8,5\r\n");
  pty.send("<enter>");
  ASSERT_TRUE(pty.waitForExit());
}

TEST(AdndToSagaTerminal, NoLeadsToTheProgramChoicePrompt) {
  TemporaryDirectory directory;
  PtyHarness pty(inDirectory(directory));
  ASSERT_TRUE(atMenuPrompt(pty));
  pty.send(workedExample);
  ASSERT_TRUE(readWaitsAt(pty, closingReadRow));
  pty.send("N<enter>");
  ASSERT_TRUE(pty.waitFor([&] {
    return pty.rowText(2) == "Would you like to use another program? <Y/N>" &&
           pty.rowText(4) == "?";
  })) << pty.screenDump();
  EXPECT_EQ(pty.cell(2, 1).foreground, 12);
  // A stray answer there starts this conversion again; the harness ends the program after.
  pty.send("q<enter>");
  ASSERT_TRUE(pty.waitFor([&] {
    return pty.rowText(2) == "Please enter the monster's Maximum Movement Rating :";
  })) << pty.screenDump();
}

}  // namespace
}  // namespace quorvath::testing
