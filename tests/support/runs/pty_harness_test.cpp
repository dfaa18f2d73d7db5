// The pseudo-terminal harness itself, driven by small shell programs whose output is known.

#include "support/runs/pty_harness.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <stdexcept>

namespace quorvath::testing {
namespace {

// The script becomes the shell's -c argument, and every other option keeps its default. Scripts
// that end in "read x" do so to keep the shell alive while the test looks at the screen.
PtyOptions shell(const std::string& script) {
  PtyOptions options;
  options.program = "/bin/sh";
  options.arguments = {"-c", script};
  return options;
}

TEST(PtyHarness, ReadsTextColoursAndCursor) {
  // Blue on light grey in the 16-colour form, bright red blinking, brown as a 256-colour index
  // and as exact CGA 24-bit colour.
  PtyHarness pty(
      shell("printf '\\033[2J\\033[H\\033[0;34;47mAB\\033[0;5;91;40mC"
            "\\033[0;38;5;130mD\\033[0;38;2;170;85;0;48;2;0;0;170mE\\033[0m\\033[3;5H'; read x"));
  // Moving the cursor to row 3 is the last thing printf writes, so once it is seen there all five
  // letters have been drawn and the checks below cannot run too early.
  ASSERT_TRUE(pty.waitFor([&] { return pty.cursor().row == 3; })) << pty.screenDump();
  EXPECT_EQ(pty.rowText(1), "ABCDE");
  struct Case {
    int column;
    int foreground;
    int background;
    bool blink;
  };
  // Expected colours use the CGA order, not the ANSI one: code 34 is ANSI blue 4 but CGA 1, and
  // bright red 91 becomes 12. Index 130 and the exact colour 170,85,0 both come out as brown, 6. D
  // sets no background after its reset, hence -1 for the default.
  const Case cases[] = {
      {1, 1, 7, false}, {2, 1, 7, false}, {3, 12, 0, true}, {4, 6, -1, false}, {5, 6, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("column " + std::to_string(c.column));
    const PtyCell cell = pty.cell(1, c.column);
    EXPECT_EQ(cell.foreground, c.foreground);
    EXPECT_EQ(cell.background, c.background);
    EXPECT_EQ(cell.blink, c.blink);
  }
  EXPECT_EQ(pty.cursor().column, 5);
}

TEST(PtyHarness, WritesKeysAsAnXtermSendsThem) {
  struct Case {
    const char* keys;
    const char* bytes;
  };
  // A modifier travels as a number in the sequence: 2 for shift, 3 for alt, 5 for control, so
  // control-right is ESC [1;5C. F1 changes from ESC O to the ESC [ form once it is modified.
  const Case cases[] = {
      {"ab c", "ab c"},          {"<enter>", "\r"},          {"<esc>", "\x1b"},
      {"<left>", "\x1b[D"},      {"<c-right>", "\x1b[1;5C"}, {"<home>", "\x1b[H"},
      {"<c-end>", "\x1b[1;5F"},  {"<ins>", "\x1b[2~"},       {"<del>", "\x1b[3~"},
      {"<c-pgdn>", "\x1b[6;5~"}, {"<f1>", "\x1bOP"},         {"<s-f1>", "\x1b[1;2P"},
      {"<f5>", "\x1b[15~"},      {"<f12>", "\x1b[24~"},      {"<c-f5>", "\x1b[15;5~"},
      {"<c-c>", "\x03"},         {"<c-\\>", "\x1c"},         {"<a-x>", "\x1bx"},
      {"<a-left>", "\x1b[1;3D"}, {"<s-tab>", "\x1b[Z"},      {"<bs>", "\x7f"},
      {"a<lt>b", "a<b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    EXPECT_EQ(PtyHarness::keyBytes(c.keys), c.bytes);
  }
  // The expected string is built with an explicit length because a C string holding a single zero
  // byte would compare as empty.
  EXPECT_EQ(PtyHarness::keyBytes("<c-@>"), std::string(1, '\0'));
  // An unknown key name and a bracket that is never closed both throw, so a typing mistake in a
  // test is not sent as plain text.
  EXPECT_THROW(PtyHarness::keyBytes("<nokey>"), std::invalid_argument);
  EXPECT_THROW(PtyHarness::keyBytes("<left"), std::invalid_argument);
}

TEST(PtyHarness, SendsKeysToTheProgram) {
  PtyHarness pty(shell("read line; echo \"got:$line\"; read x"));
  pty.send("hello<enter>");
  // Terminal echo alone could show "hello"; the "got:" in front appears only when the shell has
  // read the line.
  EXPECT_TRUE(pty.waitForText("got:hello")) << pty.screenDump();
}

TEST(PtyHarness, RunsInTheGivenDirectoryAndEnvironment) {
  PtyOptions options = shell("pwd; echo \"[$FOO]\"; read x");
  options.workingDirectory = "/tmp";
  options.environment = {"FOO=bar", "PATH=/usr/bin:/bin"};
  PtyHarness pty(options);
  // The variable is printed after the directory, so seeing it means row 1 is already complete.
  ASSERT_TRUE(pty.waitForText("[bar]")) << pty.screenDump();
  EXPECT_EQ(pty.rowText(1), "/tmp");
}

TEST(PtyHarness, ReportsTheExitStatusAndTheModesLeftBehind) {
  // The shell changes the modes and exits without putting them back, so what the harness reads
  // after the exit is what the program left.
  PtyHarness pty(shell("stty raw -echo; exit 3"));
  const auto status = pty.waitForExit();
  ASSERT_TRUE(status);
  EXPECT_TRUE(status->exited);
  EXPECT_EQ(status->code, 3);
  EXPECT_TRUE(pty.inRawMode());
  EXPECT_FALSE(pty.modesRestored());
}

TEST(PtyHarness, ModesOfAProgramThatLeavesThemAloneAreRestored) {
  PtyHarness pty(shell("exit 0"));
  ASSERT_TRUE(pty.waitForExit());
  EXPECT_TRUE(pty.modesRestored());
  EXPECT_FALSE(pty.inRawMode());
}

TEST(PtyHarness, SendsSignalsAndSeesTheirEnd) {
  PtyHarness pty(shell("echo ready; read x"));
  // Seeing the text proves the shell is already running the script, so the signal meets it and not
  // a child still starting up.
  ASSERT_TRUE(pty.waitForText("ready"));
  pty.signal(SIGTERM);
  const auto status = pty.waitForExit();
  ASSERT_TRUE(status);
  EXPECT_FALSE(status->exited);
  EXPECT_EQ(status->signal, SIGTERM);
}

TEST(PtyHarness, SeesAStopAndAContinue) {
  // The shell stops itself, and its next command can run only after SIGCONT, so "back" on the
  // screen proves that it continued.
  PtyHarness pty(shell("kill -STOP $$; echo back; read x"));
  ASSERT_TRUE(pty.waitForStop());
  pty.signal(SIGCONT);
  EXPECT_TRUE(pty.waitForText("back")) << pty.screenDump();
}

TEST(PtyHarness, ResizesThePseudoTerminal) {
  // The trap is set before "ready" is printed, so a resize after that is not missed. A shell runs
  // a trap only between commands, which is why the loop sleeps in short steps.
  PtyHarness pty(shell("trap 'stty size' WINCH; echo ready; while :; do sleep 0.05; done"));
  ASSERT_TRUE(pty.waitForText("ready"));
  pty.resize(20, 60);
  EXPECT_TRUE(pty.waitForText("20 60")) << pty.screenDump();
  EXPECT_EQ(pty.rows(), 20);
  EXPECT_EQ(pty.columns(), 60);
}

TEST(PtyHarness, KeepsAUtf8CharacterSplitAcrossReadsWhole) {
  // The three bytes E2 98 BA form one character. The pause after E2 makes the harness receive it
  // incomplete and hold it until the rest arrives.
  PtyHarness pty(shell("printf 'A\\342'; sleep 0.2; printf '\\230\\272B'; read x"));
  ASSERT_TRUE(pty.waitForText("B")) << pty.screenDump();
  EXPECT_EQ(pty.rowText(1),
            "A\u263A"
            "B");
}

}  // namespace
}  // namespace quorvath::testing
