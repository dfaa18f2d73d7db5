// The real binary in a pseudo-terminal: every way a signal ends or stops it gives the terminal
// back as it was found.

#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <vector>

#include "posix/terminal_session.h"
#include "support/runs/pty_harness.h"
#include "support/runs/pty_steps.h"
#include "support/runs/signals.h"
#include "support/terminals/restore_parts.h"

namespace quorvath::testing {
namespace {

constexpr std::string_view metaSendsEscapeOn = "\x1b[?1036h";
constexpr std::string_view metaSendsEscapeOff = altKeyModeOffPart;

// Started, and holding the terminal: raw mode, Alt keys as ESC prefixes.
void waitUntilHeld(PtyHarness& pty) {
  ASSERT_TRUE(pty.waitFor([&] {
    return pty.inRawMode() && pty.output().find(metaSendsEscapeOn) != std::string::npos;
  })) << "the program never took the terminal";
}

std::string after(const std::string& text, std::size_t from) {
  return from < text.size() ? text.substr(from) : std::string();
}

// Every signal of the session's table but the one the program ignores itself, so that a
// file-size limit is reported as a full disk.
std::vector<int> signalsThatEndTheProgram() {
  std::vector<int> signals = posix::endingSignals();
  std::erase(signals, SIGXFSZ);
  return signals;
}

// Kills the program with the signal and expects the terminal given back: its modes as they were
// before the start, the cursor shown, the restore last of all, and the end that of the signal.
// The bytes written from the kill on.
std::string expectKilledAndGivenBack(PtyHarness& pty, int signalNumber) {
  const std::size_t before = pty.output().size();
  pty.signal(signalNumber);
  const auto status = pty.waitForExit();
  EXPECT_TRUE(status);
  if (!status) return {};
  EXPECT_FALSE(status->exited);
  EXPECT_EQ(status->signal, signalNumber);
  EXPECT_TRUE(pty.modesRestored());
  EXPECT_TRUE(pty.cursor().visible);
  std::string restore = after(pty.output(), before);
  EXPECT_TRUE(
      restore.ends_with(std::string(showCursorPart) + std::string(altKeyModeOffPart) + "\r\n"))
      << printable(restore);
  return restore;
}

class ProgramEndingSignal : public ::testing::TestWithParam<int> {};

// Perhaps half-way through its first frame.
TEST_P(ProgramEndingSignal, AsSoonAsItHoldsTheTerminalGivesItBack) {
  PtyHarness pty;
  ASSERT_NO_FATAL_FAILURE(waitUntilHeld(pty));
  expectKilledAndGivenBack(pty, GetParam());
}

// With nothing more to draw: the bytes after the kill are the restore alone, each part once.
TEST_P(ProgramEndingSignal, AtTheMenuPromptGivesTheTerminalBackOnce) {
  PtyHarness pty;
  ASSERT_TRUE(atMenuPrompt(pty));
  const std::string restore = expectKilledAndGivenBack(pty, GetParam());
  EXPECT_TRUE(restore.starts_with("\x18")) << printable(restore);
  EXPECT_TRUE(holdsEachRestorePartOnce(restore));
}

INSTANTIATE_TEST_SUITE_P(EveryOne, ProgramEndingSignal,
                         ::testing::ValuesIn(signalsThatEndTheProgram()),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return signalName(info.param);
                         });

// A signal ignored on purpose stays ignored: the program goes on taking keys.
TEST(TerminalSignals, ASignalIgnoredOnPurposeLeavesTheProgramRunning) {
  PtyOptions nohup;
  nohup.program = "/bin/sh";
  nohup.arguments = {"-c", "trap '' HUP; exec '" QUORVATH_BINARY "'"};
  const struct {
    const char* name;
    PtyOptions options;
    int signalNumber;
  } cases[] = {
      {"a file-size limit, reported as a full disk instead", PtyOptions{}, SIGXFSZ},
      {"a hangup ignored by whoever started it", nohup, SIGHUP},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PtyHarness pty(c.options);
    ASSERT_TRUE(atMenuPrompt(pty));
    pty.signal(c.signalNumber);
    pty.send("7");
    EXPECT_TRUE(pty.waitFor([&] { return pty.rowText(menuPromptRow) == "              ? 7"; }))
        << pty.screenDump();
    pty.signal(SIGTERM);
    const auto status = pty.waitForExit();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->signal, SIGTERM);
    EXPECT_TRUE(pty.modesRestored());
  }
}

TEST(TerminalSignals, StopGivesTheTerminalBackAndContinueTakesItAgain) {
  PtyHarness pty;
  waitUntilHeld(pty);
  pty.signal(SIGTSTP);
  ASSERT_TRUE(pty.waitForStop());
  EXPECT_TRUE(pty.modesRestored());
  EXPECT_FALSE(pty.inRawMode());

  const std::size_t before = pty.output().size();
  pty.signal(SIGCONT);
  ASSERT_TRUE(pty.waitFor([&] {
    return pty.inRawMode() &&
           after(pty.output(), before).find(metaSendsEscapeOn) != std::string::npos;
  }));

  // Stopped and continued more than once, it still ends cleanly.
  pty.signal(SIGTSTP);
  ASSERT_TRUE(pty.waitForStop());
  pty.signal(SIGCONT);
  ASSERT_TRUE(pty.waitFor([&] { return pty.inRawMode(); }));
  pty.signal(SIGTERM);
  const auto status = pty.waitForExit();
  ASSERT_TRUE(status);
  EXPECT_EQ(status->signal, SIGTERM);
  EXPECT_TRUE(pty.modesRestored());
}

// Started as a terminal window starts its command, a stop signal cannot stop it: the terminal,
// given back for the stop, is taken again at once and the screen drawn anew.
TEST(TerminalSignals, AStopThatCannotHappenTakesTheTerminalBackAtOnce) {
  PtyOptions options;
  options.start = PtyOptions::Start::Orphaned;
  PtyHarness pty(options);
  waitUntilHeld(pty);
  const std::size_t before = pty.output().size();
  pty.signal(SIGTSTP);
  ASSERT_TRUE(pty.waitFor([&] {
    const std::string since = after(pty.output(), before);
    const std::size_t givenBack = since.find(metaSendsEscapeOff);
    return givenBack != std::string::npos &&
           since.find(metaSendsEscapeOn, givenBack) != std::string::npos && pty.inRawMode();
  })) << pty.screenDump();
  EXPECT_TRUE(pty.running());
  pty.send("7");
  EXPECT_TRUE(pty.waitFor([&] { return pty.rowText(19) == "              ? 7"; }))
      << pty.screenDump();
}

// Started with "&", it stops at its first touch of the terminal, before it has changed a mode
// or drawn a thing over the shell's screen.
TEST(TerminalSignals, StartedInTheBackgroundItWaitsUntouchedForTheForeground) {
  PtyOptions options;
  options.start = PtyOptions::Start::InTheBackground;
  PtyHarness pty(options);
  ASSERT_TRUE(pty.waitForStop());
  EXPECT_TRUE(pty.modesRestored());
  EXPECT_EQ(pty.output(), "");
}

TEST(TerminalSignals, KeysArriveAsBytesInRawMode) {
  PtyHarness pty;
  waitUntilHeld(pty);
  const termios modes = pty.modes();
  EXPECT_EQ(modes.c_lflag & (ECHO | ICANON | ISIG | IEXTEN), 0u);
  EXPECT_EQ(modes.c_iflag & (IXON | ICRNL), 0u);
  EXPECT_EQ(modes.c_oflag & OPOST, 0u);
  // Ctrl-Z, Ctrl-\ and Ctrl-S are keys here, not signals or flow control.
  pty.send("<c-z><c-\\><c-s><c-q>");
  pty.signal(SIGTERM);
  const auto status = pty.waitForExit();
  ASSERT_TRUE(status);
  EXPECT_EQ(status->signal, SIGTERM);
}

}  // namespace
}  // namespace quorvath::testing
