#include "platform/host.h"

#include <unistd.h>

#include "platform/headless_display.h"
#include "platform/posix_files.h"
#include "platform/standard_streams.h"
#include "platform/stdin_keyboard.h"
#include "platform/steady_clock.h"
#include "platform/terminal_environment.h"
#include "platform/terminal_keyboard.h"
#include "platform/terminal_session.h"

namespace quorvath::platform {

namespace {

// Lets the signals' news in before every frame, so that a resize or a continue is drawn even
// while the program is busy and not waiting for a key.
class WatchfulDisplay : public console::Display {
 public:
  WatchfulDisplay(console::Display& inner, std::function<void()> serviceEvents)
      : inner_(inner), serviceEvents_(std::move(serviceEvents)) {}
  void present(const console::ScreenFrame& frame) override {
    last_ = frame;
    serviceEvents_();
    inner_.present(frame);
  }
  void bell() override { inner_.bell(); }
  const console::ScreenFrame& last() const { return last_; }

 private:
  console::Display& inner_;
  std::function<void()> serviceEvents_;
  console::ScreenFrame last_;
};

}  // namespace

struct Host::Parts {
  Parts() {
    const TerminalEnvironment environment = TerminalEnvironment::fromProcess();
    const bool inputIsTerminal = streams.inputIsConsole();
    const bool outputIsTerminal = streams.outputIsConsole();
    if (inputIsTerminal || outputIsTerminal) {
      SessionSettings settings;
      settings.modesFd = inputIsTerminal ? STDIN_FILENO : STDOUT_FILENO;
      settings.outputFd = outputIsTerminal ? STDOUT_FILENO : -1;
      settings.keyboard = inputIsTerminal;
      settings.linuxConsole = environment.isLinuxConsole();
      session = std::make_unique<TerminalSession>(settings);
    }
    display = std::make_unique<HeadlessDisplay>();
    if (inputIsTerminal) {
      DecoderOptions options;
      options.eraseByte = session->eraseByte();
      options.linuxConsole = environment.isLinuxConsole();
      auto keys = std::make_unique<TerminalKeyboard>(
          STDIN_FILENO, clock, options, session->eventFd(), [this] { serviceEvents(); });
      terminalKeyboard = keys.get();
      keyboard = std::move(keys);
    } else {
      keyboard = std::make_unique<StdinKeyboard>();
    }
    if (session) {
      watchful = std::make_unique<WatchfulDisplay>(*display, [this] { serviceEvents(); });
    }
  }

  // Signals only leave news on the session's pipe; here it is acted on.
  void serviceEvents() {
    const SessionEvents events = session->takeEvents();
    for (int i = 0; i < events.interrupts; ++i) {
      if (terminalKeyboard) terminalKeyboard->queueInterrupt();
    }
    if (events.resized || events.resumed) {
      // The terminal's content cannot be trusted any more: draw everything again.
    }
  }

  console::Display& shownDisplay() { return watchful ? *watchful : *display; }

  StandardStreams streams;
  SteadyClock clock;
  PosixFileSystem files;
  // Destroyed last: the display and keyboard give back their part of the terminal first.
  std::unique_ptr<TerminalSession> session;
  std::unique_ptr<console::Display> display;
  std::unique_ptr<WatchfulDisplay> watchful;
  std::unique_ptr<console::Keyboard> keyboard;
  TerminalKeyboard* terminalKeyboard = nullptr;
};

Host::Host() : parts_(std::make_unique<Parts>()) {}

Host::~Host() = default;

console::Ports Host::ports() {
  return console::Ports{parts_->shownDisplay(), *parts_->keyboard, parts_->clock, parts_->files,
                        parts_->streams};
}

}  // namespace quorvath::platform
