#pragma once
// The page's monotonic clock (performance.now()). A sleep gives the page its event loop, so the
// page stays responsive and keeps drawing during the paced waits; what the program drew is shown
// first.

#include "console/ports.h"
#include "web/deferred_display.h"

namespace quorvath::web {

class BrowserClock : public console::Clock {
 public:
  explicit BrowserClock(DeferredDisplay& display) : display_(display) {}

  console::Instant now() override;
  void sleepUntil(console::Instant deadline) override;

 private:
  DeferredDisplay& display_;
};

}  // namespace quorvath::web
