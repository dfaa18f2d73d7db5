#pragma once
// The PC keyboard in a browser: the page queues the text and the key events it is given, and a
// wait gives the page its event loop until an input comes or the deadline passes, with what the
// program drew shown first.

#include <deque>
#include <optional>

#include "console/ports.h"
#include "web/deferred_display.h"
#include "web/key_stream.h"

namespace quorvath::web {

class BrowserKeyboard : public console::Keyboard {
 public:
  BrowserKeyboard(console::Clock& clock, DeferredDisplay& display)
      : clock_(clock), display_(display) {}

  void takeArrivedKeys(std::deque<console::Key>& queue) override;
  bool waitForKey(std::optional<console::Instant> deadline) override;
  // A page's keyboard never ends: a key can come as long as the page is open.
  bool ended() override { return false; }
  // The page says so on its status line, with what was drawn shown first.
  void holding(bool held) override;

 private:
  // Takes what the page has queued since the last look, without giving it the event loop.
  void takeFromPage();

  console::Clock& clock_;
  DeferredDisplay& display_;
  KeyStream stream_;
};

}  // namespace quorvath::web
