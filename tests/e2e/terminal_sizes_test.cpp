// The real binary in pseudo-terminals of other sizes than 80x25: the common 80x24, a smaller
// terminal with its clipped view, a larger one, and resizes between them while a line is typed.

#include <gtest/gtest.h>

#include <string>

#include "support/conversions/worked_examples.h"
#include "support/runs/pty_harness.h"
#include "support/runs/pty_steps.h"
#include "support/runs/redirected_run.h"

namespace quorvath::testing {
namespace {

PtyOptions in80By24(const TemporaryDirectory& work) {
  PtyOptions options = inDirectory(work);
  options.rows = 24;
  return options;
}

// Line input waits on `row` of the terminal, which shows `line` up to the cursor.
bool typingVisibleAt(const PtyHarness& pty, int row, std::string_view line) {
  const PtyCursor cursor = pty.cursor();
  std::string_view shown = line;
  while (shown.ends_with(' ')) shown.remove_suffix(1);
  return cursor.visible && cursor.row == row && pty.rowText(row) == shown &&
         cursor.column == static_cast<int>(line.size()) + 1;
}

TEST(TerminalSizes, An80By24TerminalCarriesAWholeConversion) {
  TemporaryDirectory work;
  PtyHarness pty(in80By24(work));
  ASSERT_TRUE(atMenuPrompt(pty));
  EXPECT_EQ(pty.rowText(10), "              Welcome to Quorvath!");
  // Refused answers scroll rows 1 to 24; the line being typed stays on the last row shown.
  for (int refusal = 0; refusal < 3; ++refusal) pty.send("abc<enter>");
  pty.send("7");
  ASSERT_TRUE(pty.waitFor([&] { return typingVisibleAt(pty, 24, "? 7"); })) << pty.screenDump();
  EXPECT_EQ(pty.rowText(23), "Redo from start");
  pty.send("<bs>1<enter>");

  ASSERT_TRUE(pty.waitFor([&] {
    return pty.rowText(2) == "Please enter the monster's Coordination Rating :";
  })) << pty.screenDump();
  ASSERT_TRUE(answerInputScreen(pty, sagaToAdndAnswers()));
  ASSERT_TRUE(pty.waitFor([&] {
    return pty.rowText(16) == "Would you like to convert another monster? <Y/N>" &&
           typingVisibleAt(pty, 18, "? ");
  })) << pty.screenDump();
  EXPECT_EQ(pty.rowText(2), "The monster's Maximum Movement Rating = 12");
  EXPECT_EQ(pty.rowText(14), "The monster's Intelligence Rating is Avg (8-10)");
  EXPECT_EQ(work.read("MonStat.DAT"), sagaToAdndRecord);

  pty.send("<c-c>");
  ASSERT_TRUE(pty.waitForText("Hit any key to return to system")) << pty.screenDump();
  const auto status = pressKeysUntilExit(pty);
  ASSERT_TRUE(status);
  EXPECT_EQ(status->code, 0);
  EXPECT_TRUE(pty.modesRestored());
}

TEST(TerminalSizes, ASmallerTerminalFollowsTheCursorAndSaysWhatItNeeds) {
  PtyHarness pty;
  ASSERT_TRUE(atMenuPrompt(pty));
  pty.send("ab");
  pty.resize(20, 60);
  // 19 rows of the screen and the indicator below them; the prompt row fits as it stands.
  ASSERT_TRUE(pty.waitFor([&] {
    return pty.rowText(20) == "80x25 needed, terminal is 60x20" &&
           typingVisibleAt(pty, 19, "              ? ab");
  })) << pty.screenDump();
  EXPECT_EQ(pty.rowText(10), "              Welcome to Quorvath!");

  // The refusal moves the read below the view, which follows it down.
  pty.send("<enter>");
  ASSERT_TRUE(pty.waitFor([&] {
    const int row = pty.cursor().row;
    return row < 20 && typingVisibleAt(pty, row, "? ") && pty.rowText(row - 1) == "Redo from start";
  })) << pty.screenDump();
  EXPECT_EQ(pty.rowText(20), "80x25 needed, terminal is 60x20");

  // A long line moves the view right with the cursor.
  pty.send(std::string(70, 'x'));
  ASSERT_TRUE(pty.waitFor([&] {
    const PtyCursor cursor = pty.cursor();
    return cursor.visible && cursor.row < 20 && cursor.column <= 60 && cursor.column > 2 &&
           pty.rowText(cursor.row) == std::string(cursor.column - 1, 'x');
  })) << pty.screenDump();

  // Back at full size, everything typed meanwhile is in place.
  pty.resize(25, 80);
  ASSERT_TRUE(pty.waitFor([&] {
    return pty.rowText(1).starts_with("SAGA, DRAGONLANCE") &&
           pty.rowText(19) == "              ? ab" && pty.rowText(21) == "Redo from start" &&
           typingVisibleAt(pty, 22, "? " + std::string(70, 'x'));
  })) << pty.screenDump();
  EXPECT_FALSE(pty.screenContains("needed"));
  pty.send("<esc>");
  ASSERT_TRUE(pty.waitFor([&] { return typingVisibleAt(pty, 22, "? "); })) << pty.screenDump();
  pty.send("99<enter>");
  EXPECT_TRUE(pty.waitForText("Thank you for using this product.")) << pty.screenDump();
}

TEST(TerminalSizes, ALargerTerminalShowsTheScreenAtTheTopLeft) {
  PtyHarness pty;
  ASSERT_TRUE(atMenuPrompt(pty));
  pty.resize(30, 100);
  ASSERT_TRUE(pty.waitFor([&] {
    return pty.rowText(10) == "              Welcome to Quorvath!" &&
           pty.rowText(1).starts_with("SAGA") && pty.cursor().row == menuPromptRow;
  })) << pty.screenDump();
  for (int row = 26; row <= 30; ++row) EXPECT_EQ(pty.rowText(row), "") << row;
  pty.resize(25, 80);
  ASSERT_TRUE(atMenuPrompt(pty));
  pty.send("99<enter>");
  EXPECT_TRUE(pty.waitForText("Thank you for using this product.")) << pty.screenDump();
}

}  // namespace
}  // namespace quorvath::testing
