#include "windows/host.h"

#include <utility>

#include "console/flushing_keyboard.h"
#include "console/headless_display.h"
#include "windows/console_display.h"
#include "windows/console_keyboard.h"
#include "windows/console_session.h"
#include "windows/ctrl_events.h"
#include "windows/redirected_keyboard.h"
#include "windows/standard_streams.h"
#include "windows/steady_clock.h"
#include "windows/windows_files.h"

namespace quorvath::windows {

// The same three ways to run as on POSIX. Both streams the console: it is the display and the
// keyboard. Only standard output the console: it is the display, keys come from the redirected
// input (and Ctrl-C typed at the console, a signal then, is queued as Ctrl-C). Only standard
// input the console: keys come from it, nothing is drawn. Neither: no console at all.
struct Host::Parts {
  Parts() {
    HANDLE input = standardHandle(STD_INPUT_HANDLE);
    HANDLE output = standardHandle(STD_OUTPUT_HANDLE);
    const bool inputIsConsole = streams.inputIsConsole();
    const bool outputIsConsole = streams.outputIsConsole();
    if (inputIsConsole || outputIsConsole) {
      session = std::make_unique<ConsoleSession>(inputIsConsole ? input : nullptr,
                                                 outputIsConsole ? output : nullptr);
    }
    if (outputIsConsole) {
      auto shown = std::make_unique<ConsoleDisplay>(output);
      consoleDisplay = shown.get();
      display = std::move(shown);
    } else {
      display = std::make_unique<console::HeadlessDisplay>();
    }
    if (inputIsConsole) {
      keyboard = std::make_unique<ConsoleKeyboard>(input, clock, signals, [this] {
        if (consoleDisplay) consoleDisplay->redraw();
      });
    } else {
      keyboard = std::make_unique<RedirectedKeyboard>(input, clock, signals);
    }
    if (!outputIsConsole) {
      flushingKeyboard =
          std::make_unique<console::FlushingKeyboard>(*keyboard, [this] { streams.flushOutput(); });
    }
  }

  StandardStreams streams;
  SteadyClock clock;
  WindowsFileSystem files;
  CtrlEvents signals{&ConsoleSession::restoreNow};
  // Destroyed after the display and keyboard: it gives the console back as they left it.
  std::unique_ptr<ConsoleSession> session;
  std::unique_ptr<console::Display> display;
  ConsoleDisplay* consoleDisplay = nullptr;
  std::unique_ptr<console::Keyboard> keyboard;
  std::unique_ptr<console::FlushingKeyboard> flushingKeyboard;

  console::Keyboard& keys() { return flushingKeyboard ? *flushingKeyboard : *keyboard; }
};

Host::Host() : parts_(std::make_unique<Parts>()) {}

Host::~Host() = default;

console::Ports Host::ports() {
  return console::Ports{*parts_->display, parts_->keys(), parts_->clock, parts_->files,
                        parts_->streams};
}

}  // namespace quorvath::windows
