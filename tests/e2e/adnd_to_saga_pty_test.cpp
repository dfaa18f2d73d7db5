// The AD&D-to-SAGA conversion in a real 80x25 pseudo-terminal: the results at their rows and
// colours, the record file, and an Enter typed while the wait is still animating.

#include <gtest/gtest.h>

#include <string>

#include "support/pty_harness.h"
#include "support/pty_steps.h"
#include "support/redirected_run.h"

namespace quorvath::testing {
namespace {

constexpr std::string_view workedExample =
    "2<enter>12<enter>4<enter>1<enter>10<enter>y<enter>9<enter>n<enter>8<enter>5<enter>";

TEST(AdndToSagaTerminal, WorkedExampleShowsItsResultsInTheirColours) {
  TemporaryDirectory directory;
  PtyHarness pty(inDirectory(directory));
  ASSERT_TRUE(pty.waitForText("99) Get me outta here!")) << pty.screenDump();
  pty.send(workedExample);
  ASSERT_TRUE(pty.waitForText("Would you like to convert another monster? <Y/N>"))
      << pty.screenDump();
  ASSERT_TRUE(pty.waitFor([&] { return pty.rowText(22) == "?"; })) << pty.screenDump();

  const struct {
    int row;
    const char* label;
    const char* value;
    int color;
  } lines[] = {
      {2, "The monsters Coordination Rating     =", " 6", 11},
      {4, "The monsters Physique Rating         =", " 13", 15},
      {6, "The monsters Intellect Rating        =", " 5", 13},
      {8, "The monsters Sorcery Spell Points    =", " 25", 10},
      {10, "The monsters Essence Rating          =", " 4", 13},
      {12, "The monsters Mysticism Spell Points  =", " 0", 10},
      {14, "The monsters Damage Rating is        +", " 4", 9},
      {16, "The monsters Total Damage per attack =", " 17", 15},
      {18, "The monsters Defense Rating is       -", " 2", 14},
  };
  for (const auto& line : lines) {
    SCOPED_TRACE(line.label);
    EXPECT_EQ(pty.rowText(line.row), std::string(line.label) + line.value);
    EXPECT_EQ(pty.rowText(line.row + 1), "");
    const int lastColumn = 38 + static_cast<int>(std::string_view(line.value).size());
    for (int column = 1; column <= lastColumn; ++column) {
      if (pty.cell(line.row, column).text == " ") continue;  // a blank shows no foreground
      SCOPED_TRACE("column " + std::to_string(column));
      EXPECT_EQ(pty.cell(line.row, column).foreground, line.color);
    }
  }
  EXPECT_EQ(pty.cell(20, 1).foreground, 12);
  EXPECT_EQ(pty.rowText(1), "");
  EXPECT_EQ(pty.rowText(21), "");
  EXPECT_EQ(directory.read("MonStat2.DAT"), "12,4,10,9,8,5\r\n");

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
  ASSERT_TRUE(pty.waitForText("99) Get me outta here!")) << pty.screenDump();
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
  ASSERT_TRUE(pty.waitForText("99) Get me outta here!")) << pty.screenDump();
  pty.send("2<enter>12<enter>4<enter>1<enter>10<enter>y<enter>9<enter>n<enter>8<enter>15<enter>");
  ASSERT_TRUE(pty.waitFor([&] { return pty.rowText(22) == "?"; })) << pty.screenDump();
  EXPECT_EQ(pty.rowText(18), "The monsters Defense Rating is       --2");
  EXPECT_EQ(pty.cell(18, 39).foreground, 14);
  EXPECT_EQ(pty.cell(18, 40).foreground, 14);
  pty.send("<enter>");
  ASSERT_TRUE(pty.waitForExit());
}

TEST(AdndToSagaTerminal, AStraySorceryAnswerShowsThePreviousSpellPoints) {
  TemporaryDirectory directory;
  PtyHarness pty(inDirectory(directory));
  ASSERT_TRUE(pty.waitForText("99) Get me outta here!")) << pty.screenDump();
  pty.send(workedExample);
  ASSERT_TRUE(pty.waitFor([&] { return pty.rowText(22) == "?"; })) << pty.screenDump();
  pty.send("Y<enter>");
  // The first prompt again, on a cleared screen.
  ASSERT_TRUE(pty.waitFor([&] {
    return pty.rowText(2) == "Please enter the monster's Maximum Movement Rating :" &&
           pty.rowText(3) == "?";
  })) << pty.screenDump();
  for (int row = 4; row <= 25; ++row) EXPECT_EQ(pty.rowText(row), "") << "row " << row;
  // Intelligence 16 gives Intellect 8, whose square the stray answer does not store.
  pty.send("12<enter>4<enter>1<enter>16<enter>maybe<enter>9<enter>n<enter>8<enter>5<enter>");
  ASSERT_TRUE(pty.waitFor([&] { return pty.rowText(22) == "?"; })) << pty.screenDump();
  EXPECT_EQ(pty.rowText(6), "The monsters Intellect Rating        = 8");
  EXPECT_EQ(pty.rowText(8), "The monsters Sorcery Spell Points    = 25");
  EXPECT_EQ(directory.read("MonStat2.DAT"), "12,4,16,9,8,5\r\n");
  pty.send("<enter>");
  ASSERT_TRUE(pty.waitForExit());
}

TEST(AdndToSagaTerminal, NoLeadsToTheProgramChoicePrompt) {
  TemporaryDirectory directory;
  PtyHarness pty(inDirectory(directory));
  ASSERT_TRUE(pty.waitForText("99) Get me outta here!")) << pty.screenDump();
  pty.send(workedExample);
  ASSERT_TRUE(pty.waitFor([&] { return pty.rowText(22) == "?"; })) << pty.screenDump();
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
