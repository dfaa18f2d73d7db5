#include "posix/host.h"

#include <unistd.h>

#include "console/flushing_keyboard.h"
#include "console/headless_display.h"
#include "posix/descriptor_output.h"
#include "posix/process_environment.h"
#include "posix/standard_streams.h"
#include "posix/stdin_keyboard.h"
#include "posix/steady_clock.h"
#include "posix/terminal_keyboard.h"
#include "posix/terminal_session.h"
#include "posix_files/posix_files.h"
#include "terminal/terminal_display.h"

namespace quorvath::posix {

namespace {

ScreenRestore restoreOf(const terminal::TerminalDisplay& display) {
  return {display.restoreSequence(terminal::RestoreMoment::AtTheEnd),
          display.restoreSequence(terminal::RestoreMoment::AtAnyMoment)};
}

// The terminal display, with the signals' news let in before every frame (so that a resize or
// a continue is drawn even while the program is busy and waits for no key) and the emergency
// restore kept up with every frame.
class SessionDisplay : public console::Display {
 public:
  SessionDisplay(terminal::TerminalDisplay& display, TerminalSession& session,
                 std::function<void()> serviceEvents)
      : display_(display), session_(session), serviceEvents_(std::move(serviceEvents)) {}

  void present(const console::ScreenFrame& frame) override {
    if (session_.newsWaiting()) serviceEvents_();
    display_.present(frame);
    session_.setScreenRestore(restoreOf(display_));
  }
  void bell() override { display_.bell(); }
  void bells(int times) override { display_.bells(times); }

 private:
  terminal::TerminalDisplay& display_;
  TerminalSession& session_;
  std::function<void()> serviceEvents_;
};

}  // namespace

// Three ways to run. Both streams the terminal: it is the display and the keyboard. Only
// standard output the terminal: it is the display, keys come from the redirected input (and
// Ctrl-C typed at the terminal still raises SIGINT, queued as Ctrl-C). Only standard input the
// terminal: keys come from it in raw mode, nothing is drawn. Neither: no terminal at all.
struct Host::Parts {
  Parts() {
    const terminal::TerminalEnvironment environment = processEnvironment();
    const bool inputIsTerminal = streams.inputIsConsole();
    const bool outputIsTerminal = streams.outputIsConsole();
    if (outputIsTerminal) {
      // It draws nothing before its first frame; made first, so that the session has its
      // restore from the moment it takes the terminal.
      terminalDisplay = std::make_unique<terminal::TerminalDisplay>(
          terminalOutput, processTerminalOptions(environment),
          terminalSize(STDOUT_FILENO).value_or(terminal::TerminalSize{}));
    }
    if (inputIsTerminal || outputIsTerminal) {
      SessionSettings settings;
      settings.modesFd = inputIsTerminal ? STDIN_FILENO : STDOUT_FILENO;
      settings.outputFd = outputIsTerminal ? STDOUT_FILENO : -1;
      settings.keyboard = inputIsTerminal;
      // By now the streams and the files have the signals ignored whose failures they report
      // instead; the session leaves those ignored.
      session = std::make_unique<TerminalSession>(
          settings, terminalDisplay ? restoreOf(*terminalDisplay) : ScreenRestore{});
    }
    if (outputIsTerminal) {
      display =
          std::make_unique<SessionDisplay>(*terminalDisplay, *session, [this] { serviceEvents(); });
    } else {
      display = std::make_unique<console::HeadlessDisplay>();
    }
    if (inputIsTerminal) {
      terminal::DecoderOptions options;
      options.eraseByte = session->eraseByte();
      options.linuxConsole = environment.isLinuxConsole();
      auto keys = std::make_unique<TerminalKeyboard>(
          STDIN_FILENO, clock, options, session->eventFd(), [this] { serviceEvents(); });
      keys->addEarlyInput(session->takeEarlyInput());
      terminalKeyboard = keys.get();
      keyboard = std::move(keys);
    } else {
      keyboard = std::make_unique<StdinKeyboard>(clock);
    }
    if (!outputIsTerminal) {
      flushingKeyboard =
          std::make_unique<console::FlushingKeyboard>(*keyboard, [this] { streams.flushOutput(); });
    }
  }

  // Signals only leave news on the session's pipe; here it is acted on.
  void serviceEvents() {
    if (!session) return;
    const SessionEvents events = session->takeEvents();
    for (int i = 0; i < events.interrupts; ++i) {
      if (terminalKeyboard) terminalKeyboard->queueInterrupt();
    }
    if ((events.resized || events.resumed) && terminalDisplay) {
      // After a resize, and after a stop in which anything may have drawn on the terminal, its
      // content cannot be trusted: the size is asked again and everything drawn anew.
      terminalDisplay->setTerminalSize(terminalSize(STDOUT_FILENO));
      session->setScreenRestore(restoreOf(*terminalDisplay));
    }
  }

  StandardStreams streams;
  SteadyClock clock;
  posix_files::PosixFileSystem files;
  // Destroyed last: it gives the terminal back, the screen as the display last said (content
  // kept, cursor shown where it stands) and then the modes.
  std::unique_ptr<TerminalSession> session;
  DescriptorOutput terminalOutput{STDOUT_FILENO};
  std::unique_ptr<terminal::TerminalDisplay> terminalDisplay;
  std::unique_ptr<console::Display> display;
  std::unique_ptr<console::Keyboard> keyboard;
  TerminalKeyboard* terminalKeyboard = nullptr;
  std::unique_ptr<console::FlushingKeyboard> flushingKeyboard;

  console::Keyboard& keys() { return flushingKeyboard ? *flushingKeyboard : *keyboard; }
};

Host::Host() : parts_(std::make_unique<Parts>()) {}

Host::~Host() = default;

console::Ports Host::ports() {
  return console::Ports{*parts_->display, parts_->keys(), parts_->clock, parts_->files,
                        parts_->streams};
}

}  // namespace quorvath::posix
