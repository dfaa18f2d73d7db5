// The farewell in a real 80x25 pseudo-terminal: reached from the menu and from the
// program-choice prompt after a conversion, a key cutting the long pause short, the mock prompt
// with its listing, "Bye-bye!" and a plain end with the modes restored and the terminal given
// back once.

#include <gtest/gtest.h>

#include <string>

#include "support/conversions/worked_examples.h"
#include "support/runs/pty_harness.h"
#include "support/runs/pty_steps.h"
#include "support/runs/redirected_run.h"
#include "support/terminals/restore_parts.h"

namespace quorvath::testing {
namespace {

// From the thank-you screen: a key cuts the 8-second pause short, the 2-second one runs its
// course, and the program ends by itself on the final screen.
void expectTheFarewellToEnd(PtyHarness& pty) {
  ASSERT_TRUE(pty.waitForText("without your help.")) << pty.screenDump();
  pty.send("x");
  ASSERT_TRUE(pty.waitForText("Bye-bye!")) << pty.screenDump();
  const auto status = pty.waitForExit();
  ASSERT_TRUE(status) << pty.screenDump();
  EXPECT_TRUE(status->exited);
  EXPECT_EQ(status->code, 0);
  EXPECT_EQ(pty.rowText(1), "C:\\>dir");
  EXPECT_EQ(pty.rowText(2), "");
  EXPECT_EQ(pty.rowText(3), " Volume in drive C is unlabled");
  EXPECT_EQ(pty.rowText(7), ".              <DIR>        01-01-89  1:45p .");
  EXPECT_EQ(pty.rowText(8), "..             <DIR>        01-01-89  1:45p ..");
  EXPECT_EQ(pty.rowText(10), "         2 dir(s)   9,547,618,917 bytes free");
  EXPECT_EQ(pty.rowText(12), "C:\\>prep");
  for (int row = 13; row <= 15; ++row) EXPECT_EQ(pty.rowText(row), std::string(80, '.')) << row;
  EXPECT_EQ(pty.rowText(16), "");
  EXPECT_EQ(pty.rowText(17), "Bye-bye!");
  EXPECT_EQ(pty.cell(17, 1).foreground, 11);
  EXPECT_EQ(pty.cursor().row, 18);
  EXPECT_EQ(pty.cursor().column, 1);
  EXPECT_TRUE(pty.cursor().visible);
  EXPECT_TRUE(pty.modesRestored());
  const std::string output = pty.output();
  const std::size_t bye = output.rfind("Bye-bye!");
  ASSERT_NE(bye, std::string::npos);
  EXPECT_TRUE(holdsEachRestorePartOnce(std::string_view(output).substr(bye)));
}

TEST(FarewellTerminal, MenuChoice99EndsWithByeAtRow17) {
  TemporaryDirectory work;
  PtyHarness pty(inDirectory(work));
  ASSERT_TRUE(answerAt(pty, 19, "99"));
  expectTheFarewellToEnd(pty);
}

TEST(FarewellTerminal, NoAtTheProgramChoiceAfterAConversionEndsTheSameWay) {
  TemporaryDirectory work;
  PtyHarness pty(inDirectory(work));
  ASSERT_TRUE(answerAt(pty, menuPromptRow, sagaToAdndChoice));
  ASSERT_TRUE(answerInputScreen(pty, sagaToAdndAnswers()));
  ASSERT_TRUE(pty.waitForText("Would you like to convert another monster? <Y/N>"))
      << pty.screenDump();
  ASSERT_TRUE(answerAt(pty, 18, "n"));
  ASSERT_TRUE(pty.waitForText("Would you like to use another program? <Y/N>")) << pty.screenDump();
  ASSERT_TRUE(answerAt(pty, 4, "n"));
  expectTheFarewellToEnd(pty);
  EXPECT_EQ(work.read("MonStat.DAT"), sagaToAdndRecord);
}

}  // namespace
}  // namespace quorvath::testing
