// The real binary in a pseudo-terminal: every way a signal ends or stops it gives the terminal
// back as it was found.

#include <gtest/gtest.h>
#include <signal.h>

#include "support/pty_harness.h"

namespace quorvath::testing {
namespace {

constexpr std::string_view metaSendsEscapeOn = "\x1b[?1036h";
constexpr std::string_view metaSendsEscapeOff = "\x1b[?1036l";
constexpr std::string_view showCursor = "\x1b[?25h";

// Started, and holding the terminal: raw mode, Alt keys as ESC prefixes.
void waitUntilHeld(PtyHarness& pty) {
  ASSERT_TRUE(pty.waitFor([&] {
    return pty.inRawMode() && pty.output().find(metaSendsEscapeOn) != std::string::npos;
  })) << "the program never took the terminal";
}

std::string after(const std::string& text, std::size_t from) {
  return from < text.size() ? text.substr(from) : std::string();
}

TEST(TerminalSignals, EndingSignalsRestoreTheTerminalThenTakeTheirDefaultAction) {
  for (int signalNumber : {SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGSEGV, SIGABRT, SIGBUS, SIGFPE}) {
    SCOPED_TRACE(strsignal(signalNumber));
    PtyHarness pty;
    waitUntilHeld(pty);
    const std::size_t before = pty.output().size();
    pty.signal(signalNumber);
    const auto status = pty.waitForExit();
    ASSERT_TRUE(status);
    EXPECT_FALSE(status->exited);
    EXPECT_EQ(status->signal, signalNumber);
    EXPECT_TRUE(pty.modesRestored());
    const std::string restore = after(pty.output(), before);
    EXPECT_NE(restore.find(metaSendsEscapeOff), std::string::npos);
    EXPECT_NE(restore.find(showCursor), std::string::npos);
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
