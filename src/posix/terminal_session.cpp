#include "posix/terminal_session.h"

#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <initializer_list>
#include <iterator>
#include <string_view>
#include <system_error>

#include "posix/keyboard_protocol.h"
#include "posix/typed_ahead.h"
#include "posix_files/write_all.h"
#include "terminal/escapes.h"

namespace quorvath::posix {

namespace escapes = terminal::escapes;

namespace {

constexpr char resizedByte = 'W';
constexpr char resumedByte = 'C';
constexpr char interruptByte = 'I';

// What the handlers need, set up before any handler is installed. Plain data only: a handler
// may read it at any moment.
struct Snapshot {
  volatile sig_atomic_t modesArmed = 0;  // the terminal has modes to give back
  volatile sig_atomic_t bytesArmed = 0;  // the restore bytes have not gone out for good
  volatile sig_atomic_t mayReenter = 0;  // a continue takes the terminal again
  // Raw mode is taken and not given back since: after a stop both the stop's handler and the
  // continue's take the terminal again, and the second must not flush the keys typed since the
  // first.
  volatile sig_atomic_t rawTaken = 0;
  // The kitty protocol's flag is pushed: a restore pops it, and taking the terminal again after
  // one pushes it again, once (the flags are a stack), although the stop's handler and the
  // continue's may both take the terminal again.
  volatile sig_atomic_t keyboardFlags = 0;
  volatile sig_atomic_t keyboardFlagsPopped = 0;
  // The terminal's answers to the session's queries are on their way, due by then at the
  // latest: a restore waits for them, so that they are flushed and do not land in the shell.
  volatile sig_atomic_t answersAwaited = 0;
  timespec answersDue{};
  int modesFd = -1;
  int outputFd = -1;
  termios saved{};
  termios raw{};
  // Two copies of the bytes that give the screen back, so that the main loop can replace one
  // while a handler may be reading the other.
  std::array<std::array<char, 512>, 2> restore{};
  std::array<std::size_t, 2> restoreLength{};
  volatile sig_atomic_t currentRestore = 0;
  std::array<char, 32> reenter{};
  std::size_t reenterLength = 0;
  int wakeFd = -1;
  // Set after every byte put on the pipe: the main loop learns of news without a read.
  volatile sig_atomic_t newsWaiting = 0;
};

Snapshot snapshot;

// The signals whose default action ends the process, but SIGKILL, which cannot be caught, and
// SIGINT, which is Ctrl-C. The real-time ones follow at run time: glibc keeps the first few.
constexpr int fixedEndingSignals[] = {
    SIGHUP,    SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,  SIGFPE,    SIGUSR1, SIGSEGV,
    SIGUSR2,   SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS,
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGEMT
    SIGEMT,
#endif
};

// Room for the handlers when the fault is a stack overflow.
alignas(16) std::array<char, std::size_t{64} * 1024> alternateStack;

template <std::size_t size>
bool append(std::array<char, size>& to, std::size_t& length, std::string_view bytes) {
  if (bytes.size() > to.size() - length) return false;
  for (char c : bytes) to[length++] = c;
  return true;
}

// The restore for a signal. Takes effect for the handlers in one step, once the new copy is
// complete.
bool setRestoreAtAnyMoment(std::string_view screen, std::string_view session) {
  const int next = 1 - snapshot.currentRestore;
  std::size_t length = 0;
  // CAN first: it abandons an escape sequence that the signal may have cut in half. The line
  // break last, so that what the shell writes next starts on a line of its own.
  for (std::string_view part :
       {escapes::cancelSequence, screen, session, escapes::carriageReturn, escapes::lineFeed}) {
    if (!append(snapshot.restore[next], length, part)) return false;
  }
  snapshot.restoreLength[next] = length;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  snapshot.currentRestore = next;
  return true;
}

void writeOnce(int fd, const char* bytes, std::size_t length) {
  // One attempt: on a hangup the terminal may be gone, and nothing may wait here.
  if (fd >= 0 && length > 0) [[maybe_unused]]
    const ssize_t ignored = ::write(fd, bytes, length);
}

void wake(char what) {
  const int saved = errno;
  if (snapshot.wakeFd >= 0) [[maybe_unused]]
    const ssize_t ignored = ::write(snapshot.wakeFd, &what, 1);
  snapshot.newsWaiting = 1;
  errno = saved;
}

// Async-signal-safe: one write and one tcsetattr (and, in the first moments, the wait for the
// terminal's answers). SIGTTOU is blocked in every handler, so a process in the background is
// not stopped by its own restore.
void emergencyRestore() {
  const int saved = errno;
  if (snapshot.bytesArmed) {
    const int current = snapshot.currentRestore;
    writeOnce(snapshot.outputFd, snapshot.restore[current].data(), snapshot.restoreLength[current]);
    snapshot.keyboardFlagsPopped = 1;
  }
  if (snapshot.answersAwaited) {
    snapshot.answersAwaited = 0;
    awaitAnswersFromHandler(snapshot.modesFd, snapshot.answersDue);
  }
  if (snapshot.modesArmed) ::tcsetattr(snapshot.modesFd, TCSAFLUSH, &snapshot.saved);
  snapshot.rawTaken = 0;
  errno = saved;
}

// For an end of the process: whatever comes after (another ending signal pending meanwhile)
// finds nothing left to give back.
void restoreForGood() {
  emergencyRestore();
  snapshot.bytesArmed = 0;
  snapshot.modesArmed = 0;
}

bool inForeground() {
  return ::tcgetpgrp(snapshot.modesFd) == ::getpgrp();
}

void reenterRawMode() {
  if (!snapshot.modesArmed || !snapshot.mayReenter || snapshot.rawTaken || !inForeground()) {
    return;
  }
  snapshot.rawTaken = 1;
  ::tcsetattr(snapshot.modesFd, TCSAFLUSH, &snapshot.raw);
  writeOnce(snapshot.outputFd, snapshot.reenter.data(), snapshot.reenterLength);
  if (snapshot.keyboardFlags && snapshot.keyboardFlagsPopped) {
    writeOnce(snapshot.outputFd, escapes::keyboardFlagsPush.data(),
              escapes::keyboardFlagsPush.size());
    snapshot.keyboardFlagsPopped = 0;
  }
}

void onEndingSignal(int signalNumber) {
  restoreForGood();
  // Installed with SA_RESETHAND: the signal, pending until this handler returns, now takes its
  // default action (a fault simply happens again).
  ::raise(signalNumber);
}

void onStopSignal(int) {
  const int saved = errno;
  emergencyRestore();
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  struct sigaction ours {};
  ::sigaction(SIGTSTP, &stop, &ours);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  ::raise(SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &tstp, nullptr);  // stops here until SIGCONT
  ::sigprocmask(SIG_BLOCK, &tstp, nullptr);
  ::sigaction(SIGTSTP, &ours, nullptr);
  // Here after the continue, or at once where the stop could not happen (a process group with
  // no parent in the session, as a terminal window's own command has): the terminal is taken
  // again either way, by whichever of this handler and the continue's comes first.
  reenterRawMode();
  errno = saved;
  wake(resumedByte);
}

void onContinue(int) {
  const int saved = errno;
  reenterRawMode();
  errno = saved;
  wake(resumedByte);
}

void onResize(int) {
  wake(resizedByte);
}
void onInterrupt(int) {
  wake(interruptByte);
}

std::terminate_handler previousTerminate = nullptr;

// An exception nobody caught: the terminal first, so that the message that follows is written
// to it in its own modes, not in raw mode.
[[noreturn]] void onTerminate() {
  restoreForGood();
  if (previousTerminate) previousTerminate();
  std::abort();
}

void restoreAtExit() {
  // exit() does not unwind, so a session still armed then would leave the terminal raw.
  restoreForGood();
}

// Every signal that can be blocked waits while it lives: one that comes meanwhile finds the
// restore either not yet sent or sent, never half.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t all;
    sigfillset(&all);
    ::pthread_sigmask(SIG_BLOCK, &all, &previous_);
  }
  ~SignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_{};
};

void blockTtou(bool block) {
  sigset_t ttou;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  ::pthread_sigmask(block ? SIG_BLOCK : SIG_UNBLOCK, &ttou, nullptr);
}

// Taking the terminal from the background stops the program (SIGTTOU) until it is in the
// foreground, as with any program started with "&", before anything has changed or been drawn.
// What was typed before stays: those are the first keys.
void takeModes(int fd, const termios& modes) {
  while (::tcsetattr(fd, TCSANOW, &modes) != 0 && errno == EINTR) {
  }
}

// Giving the modes back never waits for the foreground.
void giveModesBack(int fd, const termios& modes) {
  blockTtou(true);
  while (::tcsetattr(fd, TCSAFLUSH, &modes) != 0 && errno == EINTR) {
  }
  blockTtou(false);
}

}  // namespace

termios rawModes(const termios& from, bool keyboard) {
  termios raw = from;
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  if (keyboard) {
    raw.c_iflag &=
        ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_lflag &= ~static_cast<tcflag_t>(ISIG);
    raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    raw.c_cflag |= CS8;
  } else {
    // Ctrl-C typed at the terminal must not throw away frames already written, or the screen
    // and the display's picture of it part ways.
    raw.c_lflag |= NOFLSH;
  }
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

const std::vector<int>& endingSignals() {
  static const std::vector<int> all = [] {
    std::vector<int> signals(std::begin(fixedEndingSignals), std::end(fixedEndingSignals));
#ifdef SIGRTMIN
    for (int signalNumber = SIGRTMIN; signalNumber <= SIGRTMAX; ++signalNumber) {
      signals.push_back(signalNumber);
    }
#endif
    return signals;
  }();
  return all;
}

TerminalSession::TerminalSession(const SessionSettings& settings, const ScreenRestore& screen)
    : settings_(settings), sessionRestore_(escapes::metaSendsEscapeOff) {
  if (::tcgetattr(settings.modesFd, &saved_) != 0) {
    throw std::system_error(errno, std::generic_category(), "tcgetattr");
  }
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
    throw std::system_error(errno, std::generic_category(), "pipe2");
  }
  push([read = pipeFds[0], write = pipeFds[1]] {
    snapshot.wakeFd = -1;
    ::close(read);
    ::close(write);
  });
  snapshot.modesFd = settings.modesFd;
  snapshot.outputFd = settings.outputFd;
  snapshot.saved = saved_;
  snapshot.raw = rawModes(saved_, settings.keyboard);
  snapshot.wakeFd = pipeFds[1];
  snapshot.keyboardFlags = 0;
  snapshot.keyboardFlagsPopped = 0;
  eventReadFd_ = pipeFds[0];

  setScreenRestore(screen);
  snapshot.reenterLength = 0;
  append(snapshot.reenter, snapshot.reenterLength, escapes::metaSendsEscapeOn);

  static const bool atExitRegistered = std::atexit(restoreAtExit) == 0;
  (void)atExitRegistered;
  previousTerminate = std::set_terminate(onTerminate);
  push([] { std::set_terminate(previousTerminate); });

  stack_t stack{};
  stack.ss_sp = alternateStack.data();
  stack.ss_size = alternateStack.size();
  stack_t previousStack{};
  if (::sigaltstack(&stack, &previousStack) == 0) {
    push([previousStack] { ::sigaltstack(&previousStack, nullptr); });
  }
  installSignalHandlers();

  // The modes as they are, set again only to wait for the foreground, so that the lines counted
  // are typed to the program and not to the shell. Counted while the terminal is still cooked:
  // once raw, it no longer tells finished lines apart.
  takeModes(settings.modesFd, saved_);
  const std::size_t typedLines = settings.keyboard ? typedLineBytes(settings.modesFd) : 0;
  // Armed before the first change, so that a signal from now on finds the terminal to give back.
  snapshot.modesArmed = 1;
  snapshot.bytesArmed = 1;
  snapshot.rawTaken = 1;
  takeModes(settings.modesFd, snapshot.raw);
  // From the moment the terminal is taken, so that even a stop that comes now is followed by
  // raw mode again: at the continue, or at once where the stop cannot happen.
  snapshot.mayReenter = 1;
  push([fd = settings.modesFd, saved = saved_] {
    giveModesBack(fd, saved);
    snapshot.modesArmed = 0;
  });
  // Before the queries, so that no answer can come among them.
  if (typedLines > 0) earlyInput_ = readTypedLines(settings.modesFd, typedLines, saved_);

  if (settings.outputFd >= 0) {
    writeOnce(settings.outputFd, escapes::metaSendsEscapeOn.data(),
              escapes::metaSendsEscapeOn.size());
  }
  // Only a terminal that is both the keyboard and the screen can be asked: its answer comes
  // back as input.
  if (settings.outputFd >= 0 && settings.keyboard) takeKeyboardProtocol(screen);
  push([this] { sendRestoreAtTheEnd(); });
  // Before anything else is undone, so that no continue re-enters raw mode meanwhile.
  push([] { snapshot.mayReenter = 0; });
}

TerminalSession::~TerminalSession() {
  while (!undo_.empty()) {
    undo_.back()();
    undo_.pop_back();
  }
}

void TerminalSession::installSignalHandlers() {
  const auto install = [this](int signalNumber, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigfillset(&action.sa_mask);  // handlers never interrupt one another
    action.sa_flags = flags;
    struct sigaction previous {};
    if (::sigaction(signalNumber, &action, &previous) == 0) {
      push([signalNumber, previous] { ::sigaction(signalNumber, &previous, nullptr); });
    }
  };
  for (int signalNumber : endingSignals()) {
    // Ignored on purpose: by whoever started the program (nohup), or by the program itself
    // before the session, to have the failure reported rather than be killed by it (a broken
    // pipe on a redirected output, a file-size limit).
    struct sigaction current {};
    if (::sigaction(signalNumber, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) {
      continue;
    }
    install(signalNumber, onEndingSignal, SA_RESETHAND | SA_ONSTACK);
  }
  install(SIGTSTP, onStopSignal, SA_RESTART);
  install(SIGCONT, onContinue, SA_RESTART);
  install(SIGWINCH, onResize, SA_RESTART);
  if (settings_.keyboard) install(SIGINT, onInterrupt, SA_RESTART);
}

void TerminalSession::takeKeyboardProtocol(const ScreenRestore& screen) {
  // One deadline for the start's wait and for a handler's that cuts it short.
  snapshot.answersDue = answersDueIn();
  snapshot.answersAwaited = 1;
  ProtocolAnswer answer =
      askKeyboardProtocol(settings_.modesFd, settings_.outputFd, snapshot.answersDue);
  snapshot.answersAwaited = 0;
  earlyInput_ += answer.typed;
  if (!answer.kittyProtocol) return;
  // The pop joins every restore, and the push the return from a stop, in the same step as the
  // push goes out: no signal finds the flag on without its pop.
  const SignalsHeld held;
  // Undone before the Alt-key mode, which was set before it.
  sessionRestore_.insert(0, escapes::keyboardFlagsPop);
  setScreenRestore(screen);
  snapshot.keyboardFlags = 1;
  writeOnce(settings_.outputFd, escapes::keyboardFlagsPush.data(),
            escapes::keyboardFlagsPush.size());
  keyboardProtocol_ = true;
}

void TerminalSession::sendRestoreAtTheEnd() {
  const SignalsHeld held;
  if (snapshot.bytesArmed && settings_.outputFd >= 0) {
    // Nothing to do if the terminal has gone.
    [[maybe_unused]] const int failure =
        posix_files::writeAll(settings_.outputFd, restoreAtTheEnd_, posix_files::WhenBusy::Wait);
  }
  snapshot.bytesArmed = 0;
}

void TerminalSession::setScreenRestore(const ScreenRestore& screen) {
  restoreAtTheEnd_.assign(screen.atTheEnd);
  restoreAtTheEnd_ += sessionRestore_;
  setRestoreAtAnyMoment(screen.atAnyMoment, sessionRestore_);
}

int TerminalSession::eventFd() const {
  return eventReadFd_;
}

bool TerminalSession::newsWaiting() const {
  return snapshot.newsWaiting != 0;
}

SessionEvents TerminalSession::takeEvents() {
  // Cleared before the pipe is drained: news that comes meanwhile sets it again.
  snapshot.newsWaiting = 0;
  SessionEvents events;
  std::array<char, 64> bytes{};
  for (;;) {
    const ssize_t got = ::read(eventReadFd_, bytes.data(), bytes.size());
    if (got <= 0) {
      if (got < 0 && errno == EINTR) continue;
      return events;
    }
    for (ssize_t i = 0; i < got; ++i) {
      switch (bytes[static_cast<std::size_t>(i)]) {
        case resizedByte:
          events.resized = true;
          break;
        case resumedByte:
          events.resumed = true;
          break;
        case interruptByte:
          ++events.interrupts;
          break;
        default:
          break;
      }
    }
  }
}

std::uint8_t TerminalSession::eraseByte() const {
  const cc_t erase = saved_.c_cc[VERASE];
  return erase == _POSIX_VDISABLE ? std::uint8_t{0x7F} : static_cast<std::uint8_t>(erase);
}

}  // namespace quorvath::posix
