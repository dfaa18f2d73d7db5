// The SAGA-to-AD&D conversion in a real 80x25 pseudo-terminal: the screens as a terminal shows
// them, row by row and in their colours, the record file, another monster, and the overflow.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "support/pty_harness.h"
#include "support/pty_steps.h"
#include "support/redirected_run.h"

namespace quorvath::testing {
namespace {

void chooseSagaToAdnd(PtyHarness& pty) {
  ASSERT_TRUE(pty.waitForText("What option would you like to use today?")) << pty.screenDump();
  ASSERT_TRUE(answerAt(pty, 19, "1"));
}

// The six ratings on the rows of the input screen: prompts on 2, 4, ... 12, reads below them.
void enterRatings(PtyHarness& pty, const std::string (&ratings)[6]) {
  ASSERT_TRUE(pty.waitFor([&] {
    return pty.rowText(2) == "Please enter the monster's Coordination Rating :";
  })) << pty.screenDump();
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(answerAt(pty, 3 + 2 * i, ratings[i]));
}

void waitForResults(PtyHarness& pty) {
  ASSERT_TRUE(pty.waitFor([&] {
    return pty.rowText(16) == "Would you like to convert another monster? <Y/N>" &&
           pty.rowText(18) == "?" && pty.cursor().row == 18;
  })) << pty.screenDump();
}

struct ResultRow {
  int row;
  std::string text;
  int color;  // of the label and of its value; -1: a blank row, not compared
};

void expectResults(const PtyHarness& pty, std::string_view armorClass) {
  const ResultRow rows[] = {
      {1, "", -1},
      {2, "The monster's Maximum Movement Rating = 12", 11},
      {3, "", -1},
      {4, "The monster's Hit Dice                = 3", 15},
      {5, "The monster's Maximum Hit Points      = 24", 15},
      {6, "", -1},
      {7, "The monster's Morale                  = 14", 10},
      {8, "", -1},
      {9, "The monster's Maximum Damage is       = 8", 9},
      {10, "", -1},
      {11, "The monster's Armor Class             = " + std::string(armorClass), 14},
      {12, "", -1},
      {13, "The monster's Intelligence            = 10", 13},
      {14, "The monster's Intelligence Rating is Avg (8-10)", 13},
      {15, "", -1},
      {16, "Would you like to convert another monster? <Y/N>", 12},
      {17, "", -1},
      {18, "?", 15},
  };
  for (const ResultRow& r : rows) {
    SCOPED_TRACE("row " + std::to_string(r.row));
    EXPECT_EQ(pty.rowText(r.row), r.text);
    if (r.color < 0) continue;
    EXPECT_EQ(pty.cell(r.row, 1).foreground, r.color);
    EXPECT_EQ(pty.cell(r.row, 1).background, 0);
    if (r.text.size() > 40) {
      EXPECT_EQ(pty.cell(r.row, 41).foreground, r.color);
    }
  }
  for (int row = 19; row <= 25; ++row) EXPECT_EQ(pty.rowText(row), "") << "row " << row;
}

const std::string exampleRatings[6] = {"6", "9", "5", "7", "4", "3"};

TEST(SagaToAdndTerminal, TheExampleThenAnotherMonster) {
  TemporaryDirectory work;
  PtyHarness pty(inDirectory(work));
  ASSERT_NO_FATAL_FAILURE(chooseSagaToAdnd(pty));
  ASSERT_NO_FATAL_FAILURE(enterRatings(pty, exampleRatings));

  ASSERT_TRUE(pty.waitForText("Please hold while we convert statistics...")) << pty.screenDump();
  ASSERT_NO_FATAL_FAILURE(waitForResults(pty));
  ASSERT_NO_FATAL_FAILURE(expectResults(pty, "4"));
  EXPECT_EQ(work.read("MonStat.DAT"), "6,9,3,5,10,7,0,4\r\n");

  // "y" starts again on a cleared screen; a Defense rating with no row in the table keeps the
  // Armor Class the first conversion ended with.
  pty.send("y<enter>");
  ASSERT_NO_FATAL_FAILURE(enterRatings(pty, {"6", "9", "5", "7", "4", "2.5"}));
  ASSERT_NO_FATAL_FAILURE(waitForResults(pty));
  ASSERT_NO_FATAL_FAILURE(expectResults(pty, "4"));
  EXPECT_EQ(work.read("MonStat.DAT"), "6,9,3,5,10,7,0,4\r\n");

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
  ASSERT_TRUE(pty.waitFor([&] {
    return pty.rowText(2) == "Please enter the monster's Coordination Rating :";
  })) << pty.screenDump();
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(answerAt(pty, 3 + 2 * i, exampleRatings[i]));
  // The last read waits: everything above it stays as typed.
  ASSERT_TRUE(pty.waitFor([&] { return pty.rowText(13) == "?" && pty.cursor().row == 13; }))
      << pty.screenDump();
  const char* prompts[] = {
      "Please enter the monster's Coordination Rating :",
      "Please enter the monster's Physique Rating :",
      "Please enter the monster's Intellect Rating :",
      "Please enter the monster's Essence Rating :",
      "Please enter the monster's Damage Rating (Number Only, no +) :",
      "Please enter the monster's Defense Rating (Number Only, no -) :",
  };
  EXPECT_EQ(pty.rowText(1), "");
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(prompts[i]);
    EXPECT_EQ(pty.rowText(2 + 2 * i), prompts[i]);
    EXPECT_EQ(pty.cell(2 + 2 * i, 1).foreground, 10);
    EXPECT_EQ(pty.cell(3 + 2 * i, 1).foreground, 11);
    if (i < 5) {
      EXPECT_EQ(pty.rowText(3 + 2 * i), "? " + exampleRatings[i]);
      EXPECT_EQ(pty.cell(3 + 2 * i, 3).foreground, 11);
    }
  }
  pty.send("3<enter>");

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
