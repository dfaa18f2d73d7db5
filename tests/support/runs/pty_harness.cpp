#include "support/runs/pty_harness.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "support/terminals/vterm_screen.h"

namespace quorvath::testing {

namespace {

// Reads errno, so it has to come straight after the call that failed.
[[noreturn]] void fail(const char* what) {
  throw std::system_error(errno, std::generic_category(), what);
}

void closeOnExec(int fd) {
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
}

// The PC colours as each colour tier sends them: ANSI index (16 colours), the nearest xterm-256
// index, and the exact CGA value (24-bit).
constexpr std::array<int, 16> ansiIndexOf = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
constexpr std::array<int, 16> cubeIndexOf = {16,  19, 34, 37, 124, 127, 130, 248,
                                             240, 63, 83, 87, 203, 207, 227, 231};
constexpr std::array<std::uint32_t, 16> cgaOf = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// The tables are indexed by PC colour, so the position of the match is the answer: index 4, index
// 19 and RGB 0x0000AA all give 1. No index stands for two colours, and a colour in none of the
// tables gives -1.
int pcColour(const VtermColour& colour) {
  for (int pc = 0; pc < 16; ++pc) {
    if (colour.kind == VtermColour::Kind::Indexed &&
        (colour.index == ansiIndexOf[pc] || colour.index == cubeIndexOf[pc])) {
      return pc;
    }
    if (colour.kind == VtermColour::Kind::Rgb && colour == VtermColour::rgb(cgaOf[pc])) return pc;
  }
  return -1;
}

struct NamedKey {
  std::string_view name;
  char final;  // letter final of CSI (or SS3 for F1-F4); 0 for a tilde key
  int number;  // the tilde key's number
  bool ss3;
};

constexpr NamedKey namedKeys[] = {
    {"up", 'A', 0, false},   {"down", 'B', 0, false}, {"right", 'C', 0, false},
    {"left", 'D', 0, false}, {"home", 'H', 0, false}, {"end", 'F', 0, false},
    {"ins", 0, 2, false},    {"del", 0, 3, false},    {"pgup", 0, 5, false},
    {"pgdn", 0, 6, false},   {"f1", 'P', 0, true},    {"f2", 'Q', 0, true},
    {"f3", 'R', 0, true},    {"f4", 'S', 0, true},    {"f5", 0, 15, false},
    {"f6", 0, 17, false},    {"f7", 0, 18, false},    {"f8", 0, 19, false},
    {"f9", 0, 20, false},    {"f10", 0, 21, false},   {"f11", 0, 23, false},
    {"f12", 0, 24, false},
};

std::string namedKeyBytes(std::string_view name) {
  // These names are matched whole, before modifiers are split off. Of them only Tab has a modified
  // form; <a-enter> reaches the exception at the end.
  if (name == "enter") return "\r";
  if (name == "esc") return "\x1b";
  if (name == "tab") return "\t";
  if (name == "s-tab") return "\x1b[Z";
  if (name == "bs") return "\x7f";
  if (name == "space") return " ";
  if (name == "lt") return "<";
  int modifiers = 0;  // xterm's bits: Shift 1, Alt 2, Ctrl 4
  std::string_view base = name;
  // The size test leaves at least one character as the key, so "a--" is Alt with a minus sign.
  while (base.size() > 2 && base[1] == '-') {
    const char m = base[0];
    if (m == 's') {
      modifiers |= 1;
    } else if (m == 'a') {
      modifiers |= 2;
    } else if (m == 'c') {
      modifiers |= 4;
    } else {
      break;
    }
    base.remove_prefix(2);
  }
  for (const NamedKey& key : namedKeys) {
    if (key.name != base) continue;
    // xterm sends one plus the modifier bits: <c-right> has bits 4 and becomes ESC [1;5C, <c-del>
    // becomes ESC [3;5~.
    const std::string m = modifiers ? std::to_string(1 + modifiers) : "";
    if (key.final) {
      // A modified F1 to F4 leaves the SS3 form for CSI, since only CSI carries parameters: <s-f1>
      // is ESC [1;2P.
      if (modifiers) return "\x1b[1;" + m + key.final;
      return std::string(key.ss3 ? "\x1bO" : "\x1b[") + key.final;
    }
    return "\x1b[" + std::to_string(key.number) + (modifiers ? ";" + m : "") + "~";
  }
  if (base.size() == 1) {
    const auto c = static_cast<unsigned char>(base[0]);
    // Ctrl keeps the low five bits: 'a' (0x61) gives 0x01 and '[' (0x5B) gives 0x1B. '@' gives a
    // NUL, which the counted string constructor keeps.
    if (modifiers == 4 && ((c >= '@' && c <= '_') || (c >= 'a' && c <= 'z'))) {
      return std::string(1, static_cast<char>(c & 0x1F));
    }
    if (modifiers == 2) return std::string("\x1b") + base[0];
  }
  throw std::invalid_argument("unknown key name <" + std::string(name) + ">");
}

}  // namespace

PtyHarness::PtyHarness(PtyOptions options)
    : answers_(options.answers),
      terminal_(std::make_unique<VtermScreen>(options.rows, options.columns)) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(options.rows);
  size.ws_col = static_cast<unsigned short>(options.columns);
  if (::openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) fail("openpty");
  // Without this the program would inherit the master side of its own terminal.
  closeOnExec(master_);
  // Taken before the program exists, as the state modesRestored() compares with.
  if (::tcgetattr(slave_, &modesBefore_) != 0) fail("tcgetattr");
  if (::pipe2(stopPipe_, O_CLOEXEC) != 0) fail("pipe2");

  // Both arrays point into the strings of options, which live until the constructor returns, and
  // are built before the fork so that the child has nothing to allocate.
  std::vector<char*> argv;
  argv.push_back(options.program.data());
  for (std::string& argument : options.arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& variable : options.environment) envp.push_back(variable.data());
  envp.push_back(nullptr);

  if (::pipe2(statusPipe_, O_CLOEXEC) != 0) fail("pipe2");
  // The reader is not running yet, so the echo of these bytes waits in the pty until drain()
  // starts.
  sendBytes(options.typedBeforeStart);

  shell_ = ::fork();
  if (shell_ < 0) fail("fork");
  if (shell_ == 0) {
    // The session leader with the slave as controlling terminal, as forkpty makes it.
    const int slave = ::dup(slave_);
    // login_tty closes the descriptor it is given once the standard streams are set, so it gets a
    // duplicate and slave_ stays valid for the close below.
    if (slave < 0 || ::login_tty(slave) != 0) ::_exit(126);
    // Ignored signals and the blocked mask survive an exec, so both are reset lest the program
    // inherit those of the test runner.
    for (int sig = 1; sig < NSIG; ++sig) ::signal(sig, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    // The write end of the status pipe stays open for the reports; close-on-exec drops it from the
    // program.
    for (int fd : {slave_, master_, stopPipe_[0], stopPipe_[1], statusPipe_[0]}) ::close(fd);
    const pid_t job = ::fork();
    if (job < 0) ::_exit(126);
    if (job == 0) {
      if (options.start != PtyOptions::Start::Orphaned) ::setpgid(0, 0);
      // The new group is in the background until tcsetpgrp moves it, and that call from a
      // background group raises SIGTTOU, which would stop the process. The signal is therefore
      // ignored, but only for the call.
      if (options.start == PtyOptions::Start::Job) {
        ::signal(SIGTTOU, SIG_IGN);
        ::tcsetpgrp(STDIN_FILENO, ::getpid());
        ::signal(SIGTTOU, SIG_DFL);
      }
      // Comes before the redirections and the exec, so relative paths there are taken from this
      // directory.
      if (!options.workingDirectory.empty() && ::chdir(options.workingDirectory.c_str()) != 0) {
        ::_exit(126);
      }
      if (!options.standardInput.empty()) {
        struct stat info {};
        // Opened for writing as well, a FIFO does not make the open wait for a writer.
        const bool fifo =
            ::stat(options.standardInput.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
        const int in = ::open(options.standardInput.c_str(), fifo ? O_RDWR : O_RDONLY);
        if (in < 0 || ::dup2(in, STDIN_FILENO) < 0) ::_exit(126);
        ::close(in);
      }
      if (!options.standardOutput.empty()) {
        const int out = ::open(options.standardOutput.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || ::dup2(out, STDOUT_FILENO) < 0) ::_exit(126);
        ::close(out);
      }
      ::execve(argv[0], argv.data(), envp.data());
      ::_exit(127);
    }
    if (options.start != PtyOptions::Start::Orphaned) ::setpgid(job, job);
    // The first int in the pipe is the pid; those after it are wait statuses.
    int status = job;
    [[maybe_unused]] ssize_t ignored = ::write(statusPipe_[1], &status, sizeof status);
    for (;;) {
      // The two flags make waitpid return for stops and continues as well as for the end.
      if (::waitpid(job, &status, WUNTRACED | WCONTINUED) != job) {
        if (errno == EINTR) continue;
        ::_exit(125);
      }
      ignored = ::write(statusPipe_[1], &status, sizeof status);
      if (WIFEXITED(status) || WIFSIGNALED(status)) ::_exit(0);
    }
  }
  closeOnExec(slave_);
  ::close(statusPipe_[1]);
  statusPipe_[1] = -1;
  int job = -1;
  if (::read(statusPipe_[0], &job, sizeof job) != sizeof job) fail("starting the program");
  pid_ = job;
  // Started last: until now no other thread touches the members, so the constructor takes no lock.
  reader_ = std::thread([this] { drain(); });
}

PtyHarness::~PtyHarness() {
  {
    std::lock_guard lock(mutex_);
    if (!exit_) ::kill(pid_, SIGKILL);
  }
  const char stop = 1;
  // The reader polls without a timeout, so this byte is what wakes it to return. It must be gone
  // before its descriptors are closed.
  [[maybe_unused]] const ssize_t ignored = ::write(stopPipe_[1], &stop, 1);
  reader_.join();
  int status = 0;
  ::waitpid(shell_, &status, 0);
  for (int fd : {master_, slave_, stopPipe_[0], stopPipe_[1], statusPipe_[0]}) {
    if (fd >= 0) ::close(fd);
  }
}

void PtyHarness::feed(const char* bytes, std::size_t length) {
  const std::size_t newFrom = output_.size();
  output_.append(bytes, length);
  terminal_->feed(std::string_view(bytes, length));
  answerQueries(newFrom);
}

// The answers go back to the program as a terminal sends them, in the order asked.
void PtyHarness::answerQueries(std::size_t newFrom) {
  const std::string emulatorAnswers = terminal_->takeAnswers();
  if (answers_ == PtyOptions::Answers::None) return;
  if (answers_ == PtyOptions::Answers::WithKittyProtocol) {
    constexpr std::string_view flagsQuery = "\x1b[?u";
    // A query cut in two by the reads is found once it is whole.
    std::size_t at = newFrom >= flagsQuery.size() ? newFrom - flagsQuery.size() + 1 : 0;
    // With 10 bytes already held and a query of 4, the search starts at 7. A query completed by
    // the new bytes is found, while one lying at 6 to 9 was answered earlier and is not answered
    // twice.
    while ((at = output_.find(flagsQuery, at)) != std::string::npos) {
      sendBytes("\x1b[?0u");
      at += flagsQuery.size();
    }
  }
  sendBytes(emulatorAnswers);
}

void PtyHarness::takeStatus(int status) {
  if (WIFSTOPPED(status)) {
    stopped_ = true;
  } else if (WIFCONTINUED(status)) {
    stopped_ = false;
  } else if (WIFEXITED(status)) {
    exit_ = ExitStatus{true, WEXITSTATUS(status), 0};
  } else if (WIFSIGNALED(status)) {
    exit_ = ExitStatus{false, 0, WTERMSIG(status)};
  }
  ++changes_;
}

void PtyHarness::drain() {
  std::array<char, 8192> buffer{};
  bool statusOpen = true;
  for (;;) {
    pollfd fds[3] = {{master_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}, {statusPipe_[0], POLLIN, 0}};
    // After its end the status pipe would report a hangup at every poll and keep the loop
    // spinning, so it is left out from then on.
    const int ready = ::poll(fds, statusOpen ? 3 : 2, -1);
    if (ready < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[1].revents) return;
    std::lock_guard lock(mutex_);
    // The lock is taken only after the poll, so tests can read the screen while the reader sleeps.
    // The slave kept open here prevents a hangup on the master when the program ends.
    if (fds[0].revents & POLLIN) {
      const ssize_t got = ::read(master_, buffer.data(), buffer.size());
      if (got > 0) {
        feed(buffer.data(), static_cast<std::size_t>(got));
        ++changes_;
      }
    } else if (statusOpen && fds[2].revents) {
      // Only once the pty has nothing more to read, so that output written just before an
      // exit or a stop is in when the test sees it.
      int status = 0;
      if (::read(statusPipe_[0], &status, sizeof status) == sizeof status) {
        takeStatus(status);
      } else {
        statusOpen = false;
      }
    }
    changed_.notify_all();
  }
}

std::uint64_t PtyHarness::changes() const {
  return changes_;
}

constexpr std::chrono::milliseconds recheckInterval{5};

bool PtyHarness::waitFor(const std::function<bool()>& condition,
                         std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    std::uint64_t seen = 0;
    {
      std::lock_guard lock(mutex_);
      // Noted before the condition is tried: a change that comes in between makes the count
      // differ, and the wait below returns at once instead of missing it.
      seen = changes_;
    }
    // Called without the lock, since conditions use methods that lock the mutex themselves. It is
    // tried before the deadline is checked, so even a zero timeout tests it once.
    if (condition()) return true;
    if (Clock::now() >= deadline) return false;
    // The terminal's modes change without a byte of output, so the condition is also looked at
    // again every little while.
    std::unique_lock lock(mutex_);
    changed_.wait_until(lock, std::min(deadline, Clock::now() + recheckInterval),
                        [&] { return changes_ != seen; });
  }
}

bool PtyHarness::waitForText(std::string_view text, std::chrono::milliseconds timeout) {
  return waitFor([&] { return screenContains(text); }, timeout);
}

// Takes no lock, because answerQueries() calls it from the reader with the mutex held. A write may
// accept only part of the bytes; the loop sends the rest.
void PtyHarness::sendBytes(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(master_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      fail("write to the pty");
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

std::string PtyHarness::keyBytes(std::string_view keys) {
  std::string bytes;
  while (!keys.empty()) {
    if (keys[0] == '<') {
      // Only '<' opens a name, so a '>' elsewhere is typed as it stands. An empty name, "<>", is
      // rejected as unknown.
      const std::size_t close = keys.find('>', 1);
      if (close == std::string_view::npos) throw std::invalid_argument("unclosed key name");
      bytes += namedKeyBytes(keys.substr(1, close - 1));
      keys.remove_prefix(close + 1);
    } else {
      bytes += keys[0];
      keys.remove_prefix(1);
    }
  }
  return bytes;
}

void PtyHarness::send(std::string_view keys) {
  // The whole text is translated first, so a wrong key name throws before anything has been typed.
  sendBytes(keyBytes(keys));
}

std::string PtyHarness::rowText(int row) const {
  std::lock_guard lock(mutex_);
  if (row < 1 || row > terminal_->rows()) return {};
  std::string text = terminal_->rowText(row);
  // In a blank row nothing is found, and npos + 1 wraps to 0, so the whole text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

int PtyHarness::rows() const {
  std::lock_guard lock(mutex_);
  return terminal_->rows();
}

int PtyHarness::columns() const {
  std::lock_guard lock(mutex_);
  return terminal_->columns();
}

std::string PtyHarness::screenText() const {
  std::string text;
  // rows() and rowText() each lock the mutex, which is not recursive, so it must not be held here.
  const int count = rows();
  for (int row = 1; row <= count; ++row) text += rowText(row) + "\n";
  return text;
}

std::string PtyHarness::screenDump() const {
  const PtyCursor at = cursor();
  std::string dump = "screen (cursor at row " + std::to_string(at.row) + ", column " +
                     std::to_string(at.column) + (at.visible ? ", shown" : ", hidden") + "):\n";
  const int count = rows();
  for (int row = 1; row <= count; ++row) {
    char label[16];
    std::snprintf(label, sizeof label, "%2d|", row);
    dump += label + rowText(row) + "\n";
  }
  return dump;
}

bool PtyHarness::screenContains(std::string_view text) const {
  // Rows are joined by line breaks, so a text containing "\n" can match across two rows.
  return screenText().find(text) != std::string::npos;
}

PtyCell PtyHarness::cell(int row, int column) const {
  std::lock_guard lock(mutex_);
  const VtermCell raw = terminal_->cell(row, column);
  PtyCell cell;
  appendUtf8(cell.text, raw.character == 0 ? U' ' : raw.character);
  cell.foreground = pcColour(raw.foreground);
  cell.background = pcColour(raw.background);
  cell.blink = raw.blink;
  cell.bold = raw.bold;
  cell.reverse = raw.reverse;
  return cell;
}

PtyCursor PtyHarness::cursor() const {
  std::lock_guard lock(mutex_);
  const VtermCursor at = terminal_->cursor();
  const int shape = at.shape == VtermCursorShape::Block       ? 1
                    : at.shape == VtermCursorShape::Underline ? 2
                                                              : 3;
  return PtyCursor{at.row, at.column, at.visible, shape, at.blinking};
}

int PtyHarness::bells() const {
  std::lock_guard lock(mutex_);
  return terminal_->bells();
}

std::string PtyHarness::output() const {
  std::lock_guard lock(mutex_);
  return output_;
}

void PtyHarness::resize(int rows, int columns) {
  {
    // The emulator changes size before the kernel is told, so what the program redraws on SIGWINCH
    // lands on a screen of the new size.
    std::lock_guard lock(mutex_);
    terminal_->resize(rows, columns);
  }
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  // The kernel sends SIGWINCH to the pty's foreground process group.
  if (::ioctl(master_, TIOCSWINSZ, &size) != 0) fail("TIOCSWINSZ");
}

void PtyHarness::drawOnTerminal(std::string_view bytes) {
  std::lock_guard lock(mutex_);
  // Bypasses feed(), so these bytes stay out of output(). They still count as a change, which
  // wakes a waiting test.
  terminal_->feed(bytes);
  ++changes_;
}

void PtyHarness::signal(int signalNumber) {
  std::lock_guard lock(mutex_);
  if (exit_) return;
  // A stop still on record is over once this is sent, whenever the report of it comes in, so
  // that a later waitForStop() waits for a stop of its own.
  if (signalNumber == SIGCONT) stopped_ = false;
  ::kill(pid_, signalNumber);
}

std::optional<ExitStatus> PtyHarness::waitForExit(std::chrono::milliseconds timeout) {
  waitFor(
      [&] {
        std::lock_guard lock(mutex_);
        return exit_.has_value();
      },
      timeout);
  std::lock_guard lock(mutex_);
  // Still empty if the wait timed out.
  return exit_;
}

bool PtyHarness::waitForStop(std::chrono::milliseconds timeout) {
  return waitFor(
      [&] {
        std::lock_guard lock(mutex_);
        return stopped_;
      },
      timeout);
}

bool PtyHarness::running() {
  std::lock_guard lock(mutex_);
  return !exit_;
}

termios PtyHarness::modes() const {
  termios now{};
  if (::tcgetattr(master_, &now) != 0) fail("tcgetattr on the master");
  return now;
}

bool PtyHarness::modesRestored() const {
  const termios now = modes();
  // Compared field by field, which leaves out the line speeds and any padding in the struct.
  return now.c_iflag == modesBefore_.c_iflag && now.c_oflag == modesBefore_.c_oflag &&
         now.c_cflag == modesBefore_.c_cflag && now.c_lflag == modesBefore_.c_lflag &&
         std::memcmp(now.c_cc, modesBefore_.c_cc, sizeof now.c_cc) == 0;
}

int PtyHarness::pendingInput() const {
  int count = 0;
  // Asked of the slave, whose queue holds the typed input; the master would count the program's
  // output.
  if (::ioctl(slave_, FIONREAD, &count) != 0) fail("FIONREAD on the slave");
  return count;
}

bool PtyHarness::inRawMode() const {
  const termios now = modes();
  // True only when all three flags are off; one left on is enough for false.
  return (now.c_lflag & (ECHO | ICANON | ISIG)) == 0;
}

}  // namespace quorvath::testing
