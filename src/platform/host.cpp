#include "platform/host.h"

#include "platform/headless_display.h"
#include "platform/posix_files.h"
#include "platform/standard_streams.h"
#include "platform/stdin_keyboard.h"
#include "platform/steady_clock.h"

namespace quorvath::platform {

struct Host::Parts {
  StandardStreams streams;
  SteadyClock clock;
  PosixFileSystem files;
  HeadlessDisplay display;
  StdinKeyboard keyboard;
};

Host::Host() : parts_(std::make_unique<Parts>()) {}

Host::~Host() = default;

console::Ports Host::ports() {
  return console::Ports{parts_->display, parts_->keyboard, parts_->clock, parts_->files,
                        parts_->streams};
}

}  // namespace quorvath::platform
