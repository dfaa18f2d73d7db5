#include "web/host.h"

#include "terminal/terminal_display.h"
#include "web/browser_clock.h"
#include "web/browser_files.h"
#include "web/browser_keyboard.h"
#include "web/browser_streams.h"
#include "web/deferred_display.h"
#include "web/page.h"
#include "web/page_output.h"

namespace quorvath::web {

namespace {

// What the page's xterm.js understands: 24-bit colour (so the CGA palette is exact whatever
// the page's theme), UTF-8, and the cursor shapes of DECSCUSR.
constexpr terminal::TerminalOptions xtermOptions{
    terminal::ColourTier::TrueColour, terminal::GlyphSet::Utf8, terminal::CursorDialect::Decscusr};

// The files' store is the page's.
class PageFileStore : public FileStore {
 public:
  std::optional<std::string> read(std::string_view name) override { return page::readFile(name); }
  void closed(std::string_view name, std::string_view bytes) override {
    page::fileClosed(name, bytes);
  }
};

}  // namespace

struct Host::Parts {
  ~Parts() {
    shown.flush();
    output.write(display.restoreSequence(terminal::RestoreMoment::AtTheEnd));
  }

  BrowserStreams streams;
  PageFileStore store;
  BrowserFileSystem files{store};
  PageOutput output;
  // The page makes its terminal exactly 80x25.
  terminal::TerminalDisplay display{output, xtermOptions, terminal::TerminalSize{}};
  DeferredDisplay shown{display};
  BrowserClock clock{shown};
  BrowserKeyboard keyboard{clock, shown};
};

Host::Host() : parts_(std::make_unique<Parts>()) {}

Host::~Host() = default;

console::Ports Host::ports() {
  return console::Ports{parts_->shown, parts_->keyboard, parts_->clock, parts_->files,
                        parts_->streams};
}

}  // namespace quorvath::web
