// The real binary in a real pseudo-terminal, read back by libvterm: the title screen, the menu
// prompt with its editing keys, Ctrl-C, signals and job control.

#include <gtest/gtest.h>
#include <signal.h>

#include "support/runs/pty_harness.h"
#include "support/runs/pty_steps.h"

namespace quorvath::testing {
namespace {

constexpr int promptRow = menuPromptRow;
constexpr int promptInputColumn = menuInputColumn;

PtyOptions withEnvironment(std::vector<std::string> environment) {
  PtyOptions options;
  options.environment = std::move(environment);
  options.environment.push_back("PATH=/usr/bin:/bin");
  return options;
}

struct CellCase {
  int row;
  int column;
  const char* text;
  int foreground;
  int background;
};

// A few cells of every kind on the title screen: the banner, the credits and the two
// addresses on blue, the menu on black, the prompt.
constexpr CellCase titleCells[] = {
    {1, 1, "S", 10, 1},   {2, 1, "T", 10, 1},   {4, 1, "Q", 15, 1},  {5, 35, "q", 14, 1},
    {5, 43, "@", 12, 1},  {5, 47, ".", 12, 1},  {7, 5, ":", 11, 1},  {7, 21, "q", 14, 1},
    {10, 15, "W", 13, 0}, {12, 15, "W", 10, 0}, {14, 15, "1", 9, 0}, {17, 15, "9", 9, 0},
    {19, 15, "?", 11, 0},
};

TEST(SpineTerminal, TheTitleScreenAppearsWithItsColoursInEveryColourTier) {
  const std::vector<std::string> environments[] = {
      {"TERM=xterm-256color", "LANG=C.UTF-8"},
      {"TERM=xterm", "LANG=C.UTF-8"},
      {"TERM=xterm-256color", "COLORTERM=truecolor", "LANG=C.UTF-8"},
      {"TERM=linux", "LANG=C"},
  };
  for (const auto& environment : environments) {
    SCOPED_TRACE(environment[0] + (environment.size() > 2 ? " " + environment[1] : ""));
    PtyHarness pty(withEnvironment(environment));
    ASSERT_TRUE(atMenuPrompt(pty));
    EXPECT_EQ(pty.rowText(1),
              "SAGA, DRAGONLANCE and AD&D are trademarks of Wizards of the Coast, Inc.");
    EXPECT_EQ(pty.rowText(10), "              Welcome to Quorvath!");
    EXPECT_EQ(pty.rowText(17), "              99) Get me outta here!");
    EXPECT_EQ(pty.rowText(19), "              ?");
    for (const CellCase& c : titleCells) {
      SCOPED_TRACE("row " + std::to_string(c.row) + ", column " + std::to_string(c.column));
      const PtyCell cell = pty.cell(c.row, c.column);
      EXPECT_EQ(cell.text, c.text);
      EXPECT_EQ(cell.foreground, c.foreground);
      EXPECT_EQ(cell.background, c.background);
      EXPECT_FALSE(cell.bold);  // brightness is never bold
    }
    // Underline for overwrite mode; the Linux console's own cursor sequence means nothing to
    // libvterm.
    if (environment[0] != "TERM=linux") {
      EXPECT_EQ(pty.cursor().shape, 2);
    }
  }
}

TEST(SpineTerminal, AMenuChoiceIsTypedWithEditingKeys) {
  PtyHarness pty;
  ASSERT_TRUE(atMenuPrompt(pty));
  // "89", Home, Del (drops the 8), End, "9": the line is "99". Then a word typed after a
  // blank is erased with Ctrl-Left and Ctrl-End.
  pty.send("89<home><del><end>9 junk<c-left><c-end>");
  ASSERT_TRUE(pty.waitFor([&] {
    return pty.rowText(promptRow) == "              ? 99" &&
           pty.cursor().column == promptInputColumn + 3;
  })) << pty.screenDump();
  pty.send("<enter>");
  EXPECT_TRUE(pty.waitForText("Thank you for using this product.")) << pty.screenDump();
}

TEST(SpineTerminal, ALoneEscErasesTheLineAndKeysWithoutACharacterBeep) {
  PtyHarness pty;
  ASSERT_TRUE(atMenuPrompt(pty));
  pty.send("123");
  ASSERT_TRUE(pty.waitFor([&] { return pty.rowText(promptRow) == "              ? 123"; }));
  pty.send("<esc>");
  ASSERT_TRUE(pty.waitFor([&] {
    return pty.rowText(promptRow) == "              ?" && pty.cursor().column == promptInputColumn;
  })) << pty.screenDump();
  // F1 does nothing; Up and Ctrl-Home beep, once each.
  const int bells = pty.bells();
  pty.send("<f1><up><c-home>7");
  ASSERT_TRUE(pty.waitFor([&] { return pty.rowText(promptRow) == "              ? 7"; }))
      << pty.screenDump();
  EXPECT_EQ(pty.bells(), bells + 2);
}

TEST(SpineTerminal, InsertModeShowsABlockCursor) {
  PtyHarness pty;
  ASSERT_TRUE(atMenuPrompt(pty));
  pty.send("12<home><ins>");
  ASSERT_TRUE(pty.waitFor([&] {
    return pty.cursor().column == promptInputColumn && pty.cursor().shape == 1;
  })) << pty.screenDump();
  pty.send("3");
  EXPECT_TRUE(pty.waitFor([&] { return pty.rowText(promptRow) == "              ? 312"; }))
      << pty.screenDump();
}

TEST(SpineTerminal, AStrayLineIsRefusedAndReadAgain) {
  PtyHarness pty;
  ASSERT_TRUE(atMenuPrompt(pty));
  pty.send("abc<enter>");
  ASSERT_TRUE(pty.waitFor([&] { return pty.rowText(21) == "Redo from start"; }))
      << pty.screenDump();
  EXPECT_EQ(pty.rowText(promptRow), "              ? abc");
  EXPECT_EQ(pty.rowText(20), "");
  EXPECT_TRUE(pty.waitFor([&] { return pty.rowText(22) == "?" && pty.cursor().row == 22; }));
}

TEST(SpineTerminal, CtrlCAtThePromptBreaksAndGivesTheTerminalBack) {
  PtyHarness pty;
  ASSERT_TRUE(atMenuPrompt(pty));
  pty.send("12<c-c>");
  ASSERT_TRUE(pty.waitFor([&] {
    return pty.rowText(promptRow) == "              ? 12*Break*" &&
           pty.rowText(promptRow + 1) == "Hit any key to return to system";
  })) << pty.screenDump();
  EXPECT_TRUE(pty.inRawMode());  // still waiting for the key
  const auto status = pressKeysUntilExit(pty);
  ASSERT_TRUE(status) << pty.screenDump();
  EXPECT_TRUE(status->exited);
  EXPECT_EQ(status->code, 0);
  EXPECT_TRUE(pty.modesRestored());
  // The content stays, and the cursor is shown again.
  EXPECT_EQ(pty.rowText(1),
            "SAGA, DRAGONLANCE and AD&D are trademarks of Wizards of the Coast, Inc.");
  EXPECT_TRUE(pty.cursor().visible);
}

TEST(SpineTerminal, AnInterruptSignalIsCtrlC) {
  PtyHarness pty;
  ASSERT_TRUE(atMenuPrompt(pty));
  pty.send("7");
  ASSERT_TRUE(pty.waitFor([&] { return pty.rowText(promptRow) == "              ? 7"; }));
  pty.signal(SIGINT);
  EXPECT_TRUE(pty.waitFor([&] { return pty.rowText(promptRow) == "              ? 7*Break*"; }))
      << pty.screenDump();
  EXPECT_TRUE(pressKeysUntilExit(pty));
  EXPECT_TRUE(pty.modesRestored());
}

TEST(SpineTerminal, EndingSignalsAtThePromptLeaveTheScreenAndRestoreTheModes) {
  for (int signalNumber : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signalNumber));
    PtyHarness pty;
    ASSERT_TRUE(atMenuPrompt(pty));
    pty.send("4");
    ASSERT_TRUE(pty.waitFor([&] { return pty.rowText(promptRow) == "              ? 4"; }));
    pty.signal(signalNumber);
    const auto status = pty.waitForExit();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->signal, signalNumber);
    EXPECT_TRUE(pty.modesRestored());
    EXPECT_EQ(pty.rowText(10), "              Welcome to Quorvath!");
    EXPECT_TRUE(pty.cursor().visible);
    // What the shell writes next starts on a line of its own, below the typed line.
    EXPECT_EQ(pty.cursor().row, promptRow + 1);
    EXPECT_EQ(pty.cursor().column, 1);
  }
}

TEST(SpineTerminal, StopAndContinueRedrawsEverything) {
  PtyHarness pty;
  ASSERT_TRUE(atMenuPrompt(pty));
  pty.send("5");
  ASSERT_TRUE(pty.waitFor([&] { return pty.rowText(promptRow) == "              ? 5"; }));
  pty.signal(SIGTSTP);
  ASSERT_TRUE(pty.waitForStop());
  EXPECT_TRUE(pty.modesRestored());
  EXPECT_TRUE(pty.cursor().visible);
  // The shell has the terminal meanwhile and may draw anything.
  pty.drawOnTerminal("\x1b[2J\x1b[Hscribbled by the shell");
  pty.signal(SIGCONT);
  ASSERT_TRUE(pty.waitFor([&] {
    return pty.inRawMode() && pty.rowText(1).starts_with("SAGA") &&
           pty.rowText(promptRow) == "              ? 5" &&
           pty.cursor().column == promptInputColumn + 1;
  })) << pty.screenDump();
  EXPECT_FALSE(pty.screenContains("scribbled"));
  // Typing goes on where it was.
  pty.send("<bs>99<enter>");
  EXPECT_TRUE(pty.waitForText("Thank you for using this product.")) << pty.screenDump();
}

TEST(SpineTerminal, AltKeysAreEscPrefixedAndBeep) {
  PtyHarness pty;
  ASSERT_TRUE(atMenuPrompt(pty));
  EXPECT_NE(pty.output().find("\x1b[?1036h"), std::string::npos);
  const int bells = pty.bells();
  pty.send("<a-x>");
  EXPECT_TRUE(pty.waitFor([&] { return pty.bells() == bells + 1; }));
  EXPECT_EQ(pty.rowText(promptRow), "              ?");
}

}  // namespace
}  // namespace quorvath::testing
