// The terminal session on a real pseudo-terminal, in a child process: what it leaves behind on
// every way the process ends, each signal whose default action ends it included.

#include "posix/terminal_session.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

#include "posix/descriptor_output.h"
#include "posix_files/write_all.h"
#include "support/runs/signals.h"
#include "support/terminals/restore_parts.h"
#include "support/terminals/vterm_screen.h"
#include "terminal/terminal_display.h"

namespace quorvath::posix {
namespace {

using testing::holdsEachRestorePartOnce;

constexpr std::string_view readyMarker = "[held]";

// A child whose three standard streams are the slave of a new pseudo-terminal, and everything
// it writes there (stderr included), read as it comes.
class ChildOnATerminal {
 public:
  template <typename Body>
  explicit ChildOnATerminal(Body body) {
    EXPECT_EQ(::openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
    ::tcgetattr(slave_, &modesBefore_);
    child_ = ::fork();
    if (child_ == 0) {
      ::close(master_);
      for (int fd = 0; fd <= 2; ++fd) ::dup2(slave_, fd);
      const rlimit noCore{0, 0};
      ::setrlimit(RLIMIT_CORE, &noCore);
      body();
      ::_exit(0);
    }
  }
  ~ChildOnATerminal() {
    if (!ended_) {
      ::kill(child_, SIGKILL);
      ::waitpid(child_, &status_, 0);
    }
    ::close(slave_);
    ::close(master_);
  }
  ChildOnATerminal(const ChildOnATerminal&) = delete;
  ChildOnATerminal& operator=(const ChildOnATerminal&) = delete;

  // False if the text did not come within ten seconds.
  bool waitForText(std::string_view text) {
    for (int rounds = 0; rounds < 1000 && written_.find(text) == std::string::npos; ++rounds) {
      readFor(10);
    }
    return written_.find(text) != std::string::npos;
  }

  void signal(int signalNumber) { ::kill(child_, signalNumber); }
  // Bytes the terminal sends, as its answers to the child's queries.
  void answer(std::string_view bytes) const {
    EXPECT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  // Waits for the child's end (ten seconds at most) and reads what it wrote until then.
  void waitForEnd() {
    for (int rounds = 0; rounds < 1000; ++rounds) {
      if (readFor(10)) continue;
      // Nothing more to read: finished once the child has ended.
      if (ended_) break;
      ended_ = ::waitpid(child_, &status_, WNOHANG) == child_;
    }
    ::tcgetattr(slave_, &modesAfter_);
  }

  const std::string& written() const { return written_; }
  std::string writtenAfter(std::string_view marker) const {
    const std::size_t at = written_.find(marker);
    return at == std::string::npos ? std::string() : written_.substr(at + marker.size());
  }
  // "exited with 0", "killed by SIGTERM".
  std::string end() const {
    if (WIFEXITED(status_)) return "exited with " + std::to_string(WEXITSTATUS(status_));
    if (WIFSIGNALED(status_)) return "killed by " + testing::signalName(WTERMSIG(status_));
    return "still running";
  }
  bool modesRestored() const {
    return modesAfter_.c_iflag == modesBefore_.c_iflag &&
           modesAfter_.c_oflag == modesBefore_.c_oflag &&
           modesAfter_.c_cflag == modesBefore_.c_cflag &&
           modesAfter_.c_lflag == modesBefore_.c_lflag &&
           std::memcmp(modesAfter_.c_cc, modesBefore_.c_cc, sizeof modesAfter_.c_cc) == 0;
  }
  // The cursor as a terminal shows it after all the child wrote.
  bool cursorShown() const {
    testing::VtermScreen screen;
    screen.feed(written_);
    return screen.cursor().visible;
  }

 private:
  bool readFor(int milliseconds) {
    pollfd readable{master_, POLLIN, 0};
    if (::poll(&readable, 1, milliseconds) <= 0) return false;
    char chunk[4096];
    const ssize_t got = ::read(master_, chunk, sizeof chunk);
    if (got <= 0) return false;
    written_.append(chunk, static_cast<std::size_t>(got));
    return true;
  }

  int master_ = -1;
  int slave_ = -1;  // kept open so the slave's modes outlive the child
  pid_t child_ = -1;
  bool ended_ = false;
  int status_ = 0;
  termios modesBefore_{};
  termios modesAfter_{};
  std::string written_;
};

ScreenRestore restoreOf(const terminal::TerminalDisplay& display) {
  return {display.restoreSequence(terminal::RestoreMoment::AtTheEnd),
          display.restoreSequence(terminal::RestoreMoment::AtAnyMoment)};
}

// The terminal held as the host holds it: the session with the display's restores, handed over
// again after a frame that hid the cursor. Then the marker, so that the parent knows.
struct HeldTerminal {
  HeldTerminal() {
    display.present(console::ScreenFrame{});
    session.setScreenRestore(restoreOf(display));
    posix_files::writeAll(STDOUT_FILENO, readyMarker);
  }

  DescriptorOutput output{STDOUT_FILENO};
  terminal::TerminalDisplay display{output, terminal::TerminalOptions{}, terminal::TerminalSize{}};
  TerminalSession session{SessionSettings{}, restoreOf(display)};
};

[[noreturn]] void throwToTheTop() {
  // As an exception that reaches the top unhandled does (the test framework around this child
  // would catch a plain throw).
  try {
    throw std::runtime_error("nobody catches this");
  } catch (...) {
    std::terminate();
  }
}

struct WayOfEnding {
  const char* name;
  void (*end)();
  const char* expectedEnd;
};

const WayOfEnding waysOfEnding[] = {
    {"the session's own end", [] {}, "exited with 0"},
    {"exit() without unwinding", [] { std::exit(0); }, "exited with 0"},
    {"an uncaught exception", [] { throwToTheTop(); }, "killed by SIGABRT"},
};

TEST(TerminalSession, EveryWayOfEndingGivesTheTerminalBackOnce) {
  for (const WayOfEnding& c : waysOfEnding) {
    SCOPED_TRACE(c.name);
    ChildOnATerminal child([&] {
      HeldTerminal held;
      c.end();
    });
    ASSERT_TRUE(child.waitForText(readyMarker)) << child.written();
    child.waitForEnd();
    EXPECT_EQ(child.end(), c.expectedEnd);
    EXPECT_TRUE(child.modesRestored());
    EXPECT_TRUE(child.cursorShown());
    EXPECT_TRUE(holdsEachRestorePartOnce(child.writtenAfter(readyMarker)));
  }
}

// Where the terminal answers for the kitty keyboard protocol, the session pushes its flag, and
// every way of ending pops it once, with the rest of the restore.
TEST(TerminalSession, EveryWayOfEndingPopsTheKeyboardFlagsOnce) {
  for (const WayOfEnding& c : waysOfEnding) {
    SCOPED_TRACE(c.name);
    ChildOnATerminal child([&] {
      HeldTerminal held;
      if (!held.session.keyboardProtocol()) std::_Exit(3);
      c.end();
    });
    ASSERT_TRUE(child.waitForText("\x1b[?u\x1b[c")) << child.written();
    child.answer("\x1b[?0u\x1b[?62;22c");
    ASSERT_TRUE(child.waitForText(readyMarker)) << child.written();
    child.waitForEnd();
    EXPECT_EQ(child.end(), c.expectedEnd);
    EXPECT_TRUE(child.modesRestored());
    EXPECT_EQ(testing::occurrences(child.written(), testing::keyboardFlagsPushPart), 1u);
    EXPECT_TRUE(holdsEachRestorePartOnce(child.writtenAfter(readyMarker), true));
  }
}

TEST(TerminalSession, AnUncaughtExceptionGivesTheTerminalBackBeforeItsMessage) {
  ChildOnATerminal child([] {
    HeldTerminal held;
    throwToTheTop();
  });
  child.waitForEnd();
  EXPECT_EQ(child.end(), "killed by SIGABRT");
  const std::string after = child.writtenAfter(readyMarker);
  const std::size_t shown = after.find(testing::showCursorPart);
  const std::size_t message = after.find("nobody catches this");
  ASSERT_NE(shown, std::string::npos) << after;
  ASSERT_NE(message, std::string::npos) << after;
  EXPECT_LT(shown, message) << "the message came while the terminal was still raw";
  EXPECT_TRUE(child.modesRestored());
}

// The table is the system's own: every signal whose default action ends a process, but Ctrl-C.
TEST(TerminalSession, EndingSignalsAreEveryOneWhoseDefaultEndsAProcessButCtrlC) {
  std::vector<int> expected = testing::signalsWhoseDefaultEndsAProcess();
  for (int signalNumber : {SIGTERM, SIGHUP, SIGALRM, SIGUSR1, SIGSYS, SIGRTMIN, SIGRTMAX}) {
    EXPECT_NE(std::find(expected.begin(), expected.end(), signalNumber), expected.end())
        << strsignal(signalNumber);
  }
  for (int signalNumber : {SIGKILL, SIGSTOP, SIGTSTP, SIGCHLD, SIGCONT, SIGWINCH, SIGURG}) {
    EXPECT_EQ(std::find(expected.begin(), expected.end(), signalNumber), expected.end())
        << strsignal(signalNumber);
  }
  std::erase(expected, SIGINT);
  std::vector<int> table = endingSignals();
  std::sort(table.begin(), table.end());
  EXPECT_EQ(table, expected);
}

class SessionEndingSignal : public ::testing::TestWithParam<int> {};

TEST_P(SessionEndingSignal, GivesTheTerminalBackOnceThenTakesItsDefaultAction) {
  const int signalNumber = GetParam();
  ChildOnATerminal child([] {
    HeldTerminal held;
    for (;;) ::pause();
  });
  ASSERT_TRUE(child.waitForText(readyMarker)) << child.written();
  child.signal(signalNumber);
  child.waitForEnd();
  EXPECT_EQ(child.end(), "killed by " + testing::signalName(signalNumber));
  EXPECT_TRUE(child.modesRestored());
  EXPECT_TRUE(child.cursorShown());
  const std::string restore = child.writtenAfter(readyMarker);
  EXPECT_TRUE(holdsEachRestorePartOnce(restore));
  // A sequence cut in half abandoned first; the shell's next line on a line of its own.
  EXPECT_TRUE(restore.starts_with("\x18")) << testing::printable(restore);
  EXPECT_TRUE(restore.ends_with("\r\n")) << testing::printable(restore);
}

// Ignored when the session starts (by nohup, say, or by the program to have the error reported
// instead), the signal stays ignored while it runs and after.
TEST_P(SessionEndingSignal, IgnoredAtTheStartStaysIgnored) {
  const int signalNumber = GetParam();
  ChildOnATerminal child([signalNumber] {
    ::signal(signalNumber, SIG_IGN);
    {
      HeldTerminal held;
      ::raise(signalNumber);
    }
    struct sigaction after {};
    ::sigaction(signalNumber, nullptr, &after);
    ::_exit(after.sa_handler == SIG_IGN ? 0 : 3);
  });
  child.waitForEnd();
  EXPECT_EQ(child.end(), "exited with 0");
  EXPECT_TRUE(child.modesRestored());
}

INSTANTIATE_TEST_SUITE_P(EveryOne, SessionEndingSignal, ::testing::ValuesIn(endingSignals()),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return testing::signalName(info.param);
                         });

}  // namespace
}  // namespace quorvath::posix
