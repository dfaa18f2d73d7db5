#pragma once
// The real binary in a real pseudo-terminal, its output read back by libvterm.
//
//   PtyHarness pty;                            // quorvath in an 80x25 pty, TERM=xterm-256color
//   ASSERT_TRUE(pty.waitForText("? ")) << pty.screenDump();
//   pty.send("12<left><bs>3<enter>");          // symbolic keys, see send()
//   ASSERT_TRUE(pty.waitFor([&] { return pty.rowText(20).starts_with("Redo"); }));
//   EXPECT_EQ(pty.cell(1, 1).foreground, 15);  // PC colour numbers, whatever the colour tier
//   pty.signal(SIGTERM);
//   const auto status = pty.waitForExit();     // nullopt if it did not end in time
//   EXPECT_TRUE(pty.modesRestored());          // the slave's termios as before the start
//
// The program runs as a shell's foreground job: in its own process group under a session
// leader that stands in for the shell, so that job control (SIGTSTP, SIGCONT) behaves as at a
// real prompt. Output is drained on a thread of its own from the start, so the program never blocks
// on a full pty. Never sleep in a test: wait for what the screen should show. The timeouts are only
// an upper bound against a hung program, not a measure of speed. Rows and columns count from 1.

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace quorvath::testing {

class VtermScreen;

struct PtyOptions {
  int rows = 25;
  int columns = 80;
  std::string program = QUORVATH_BINARY;
  std::vector<std::string> arguments;
  std::string workingDirectory;  // empty: the test's own
  // Standard streams redirected away from the pty (empty: the pty). Input from a FIFO is opened
  // for reading and writing, so that it never ends; output replaces the file.
  std::string standardInput;
  std::string standardOutput;
  // The whole environment of the program ("NAME=value"); the terminal is described as a UTF-8
  // xterm with 256 colours unless the test says otherwise.
  std::vector<std::string> environment = {"TERM=xterm-256color", "LANG=C.UTF-8",
                                          "PATH=/usr/bin:/bin"};
  // How the program is started. A job: its own process group in the foreground, as a shell
  // starts a command. In the background: its own group, not in the foreground ("cmd &").
  // Orphaned: in the session leader's group, whose parent is outside the session, as a terminal
  // window starts its command; stop signals from the terminal or raised cannot stop it.
  enum class Start : std::uint8_t { Job, InTheBackground, Orphaned };
  Start start = Start::Job;
  // What the terminal answers to the program's queries: as libvterm does (the device
  // attributes), as a terminal that knows the kitty keyboard protocol (its flags as well, before
  // the device attributes), or nothing at all.
  enum class Answers : std::uint8_t { AsLibvterm, WithKittyProtocol, None };
  Answers answers = Answers::AsLibvterm;
  // Keys typed before the program starts, while the terminal is still in its own (cooked) modes,
  // as a user types at the moment the command is given: the terminal echoes them and keeps them.
  std::string typedBeforeStart;
};

struct PtyCell {
  std::string text;     // UTF-8; a blank for a cell never written
  int foreground = -1;  // PC colour number 0-15, -1 for the terminal's default or no CGA colour
  int background = -1;
  bool blink = false;
  bool bold = false;
  bool reverse = false;
};

struct PtyCursor {
  int row = 1;
  int column = 1;
  bool visible = true;
  int shape = 1;  // as libvterm reports it: 1 block, 2 underline, 3 bar
  bool blinking = true;
};

struct ExitStatus {
  bool exited = false;  // ended through exit(), with `code`
  int code = 0;
  int signal = 0;  // the signal that ended it, when it did not exit
};

class PtyHarness {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds defaultTimeout{10'000};

  explicit PtyHarness(PtyOptions options = {});
  ~PtyHarness();  // kills a program still running
  PtyHarness(const PtyHarness&) = delete;
  PtyHarness& operator=(const PtyHarness&) = delete;

  // Keys written symbolically: plain text as typed, and names in angle brackets: <enter> <esc>
  // <tab> <s-tab> <bs> <space> <lt> (a literal '<'), <up> <down> <left> <right> <home> <end>
  // <ins> <del> <pgup> <pgdn> <f1>..<f12>; with c- (Ctrl), s- (Shift) or a- (Alt) before a
  // key name, as in <c-right> <c-end> <s-f1>; <c-a>..<c-z>, <c-[> <c-\> <c-]> <c-^> <c-_>
  // <c-@> for control bytes; <a-x> for Alt with a character. Bytes as an xterm sends them.
  void send(std::string_view keys);
  void sendBytes(std::string_view bytes);
  static std::string keyBytes(std::string_view keys);

  // Waits until the condition holds, re-checking whenever output arrives or the program changes
  // state. False at the timeout.
  bool waitFor(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = defaultTimeout);
  bool waitForText(std::string_view text, std::chrono::milliseconds timeout = defaultTimeout);

  // The screen as the terminal shows it.
  std::string rowText(int row) const;  // trailing blanks removed
  std::string screenText() const;      // every row, one line each
  std::string screenDump() const;      // the screen and cursor, for failure messages
  bool screenContains(std::string_view text) const;
  PtyCell cell(int row, int column) const;
  PtyCursor cursor() const;
  int bells() const;
  std::string output() const;  // every byte the program wrote
  int rows() const;
  int columns() const;

  void resize(int rows, int columns);
  // Bytes drawn on the terminal by someone else (a shell while the program is stopped): they go
  // to the emulator only, never to the program.
  void drawOnTerminal(std::string_view bytes);
  void signal(int signalNumber);

  std::optional<ExitStatus> waitForExit(std::chrono::milliseconds timeout = defaultTimeout);
  bool waitForStop(std::chrono::milliseconds timeout = defaultTimeout);  // stopped by a signal
  bool running();

  // The slave's modes now, read through the master, and as they were before the start.
  termios modes() const;
  const termios& modesBefore() const { return modesBefore_; }
  // Local, input, output and control flags and the control characters as before the start.
  bool modesRestored() const;
  bool inRawMode() const;  // no echo, no canonical input, no signals from keys
  // Bytes typed at the terminal that nobody has read yet: what a shell would read next.
  int pendingInput() const;

  pid_t pid() const { return pid_; }

 private:
  void drain();
  void feed(const char* bytes, std::size_t length);
  void answerQueries(std::size_t newFrom);
  void takeStatus(int status);
  std::uint64_t changes() const;

  int master_ = -1;
  int slave_ = -1;  // kept open so the slave's modes outlive the program
  int stopPipe_[2] = {-1, -1};
  int statusPipe_[2] = {-1, -1};  // the job's changes of state, from the shell stand-in
  pid_t shell_ = -1;              // leads the pty's session, as a login shell would
  pid_t pid_ = -1;                // the program, in a process group of its own
  termios modesBefore_{};
  PtyOptions::Answers answers_;
  std::optional<ExitStatus> exit_;
  bool stopped_ = false;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::uint64_t changes_ = 0;
  std::unique_ptr<VtermScreen> terminal_;
  std::string output_;
  std::thread reader_;
};

}  // namespace quorvath::testing
