#pragma once
// The program's hold on the terminal, for as long as it runs. Each change it makes to the
// terminal pushes its own undo, and the destructor runs them in reverse, so the terminal is
// given back exactly as it was found.
//
// A signal that ends or stops the process gives the terminal back from its handler first (one
// write of a constant string and the saved modes, nothing that is not async-signal-safe), then
// takes its default action. Everything else a signal has to say (a resize, a continue, an
// interrupt) is written to a self-pipe for the main loop: no handler draws.
//
// The bytes that give the terminal back are the screen's (from the display) followed by the
// session's own, and go out once whichever way the program ends: from the destructor, from a
// signal, from exit() or from an uncaught exception.
//
// One session at a time: the signal handlers share one snapshot of the saved modes.

#include <termios.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvath::posix {

struct SessionSettings {
  // The terminal whose modes the program changes.
  int modesFd = 0;
  // Where the terminal is written to; -1 when standard output is not the terminal, so no
  // escape sequence ever lands in a redirected output.
  int outputFd = 1;
  // True when the keyboard is the terminal: every key arrives as bytes (raw mode, no signals
  // from keys) and a SIGINT sent to the process is queued as Ctrl-C. False when standard input
  // is redirected: keys typed at the terminal still raise their signals, only echo and line
  // editing are turned off so that typing cannot scribble on the screen.
  bool keyboard = true;
};

// What gives the screen back as it stands (the display's restore sequences), followed by the
// session's own part when sent.
struct ScreenRestore {
  std::string_view atTheEnd;  // for the session's own end, when every frame is complete
  // For a signal, which may come half-way through a frame, and for exit() or an uncaught
  // exception, which may come from anywhere.
  std::string_view atAnyMoment;
};

struct SessionEvents {
  int interrupts = 0;    // SIGINTs since the last look
  bool resized = false;  // the terminal's size may have changed
  bool resumed = false;  // the process was stopped and continued: redraw everything
};

class TerminalSession {
 public:
  // `screen` before the display has drawn anything: a signal may come before its first frame is
  // complete.
  explicit TerminalSession(const SessionSettings& settings, const ScreenRestore& screen = {});
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Readable while a signal has news; then takeEvents() says which.
  int eventFd() const;
  // Whether the pipe may hold news, known without a system call.
  bool newsWaiting() const;
  SessionEvents takeEvents();

  // Called from the main loop after every change of the screen's restore.
  void setScreenRestore(const ScreenRestore& screen);

  // The byte the terminal's Backspace sends, from the modes found at start.
  std::uint8_t eraseByte() const;
  // Whether the terminal answered for the kitty keyboard protocol, whose disambiguating flag the
  // session then pushed (and pops in every restore).
  bool keyboardProtocol() const { return keyboardProtocol_; }
  // Keys typed before the start, and what the terminal sent beside its answers while the session
  // asked: keys typed meanwhile. Handed over once to the keyboard.
  std::string takeEarlyInput() { return std::exchange(earlyInput_, {}); }
  const termios& savedModes() const { return saved_; }

 private:
  void push(std::function<void()> undo) { undo_.push_back(std::move(undo)); }
  void installSignalHandlers();
  void sendRestoreAtTheEnd();
  void takeKeyboardProtocol(const ScreenRestore& screen);

  SessionSettings settings_;
  termios saved_{};
  int eventReadFd_ = -1;
  std::string restoreAtTheEnd_;
  // The session's own part of every restore: the modes it set at the start.
  std::string sessionRestore_;
  bool keyboardProtocol_ = false;
  std::string earlyInput_;
  std::vector<std::function<void()>> undo_;
};

// Every signal whose default action ends the process and that a handler can catch, but SIGINT
// (Ctrl-C is a key): the system's fixed ones and its real-time range. Each gets the handler
// that gives the terminal back, unless it is ignored when the session starts.
const std::vector<int>& endingSignals();

// The terminal's modes in raw form: every byte reaches the program as typed, nothing is added
// to output. With `keyboard` false only echo and line editing go, and signals stay with keys.
termios rawModes(const termios& from, bool keyboard);

}  // namespace quorvath::posix
