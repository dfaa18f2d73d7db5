#pragma once
// The page's monotonic clock (performance.now()). A sleep gives the page its event loop, so the
// page stays responsive and keeps drawing during the paced waits.

#include "console/ports.h"

namespace quorvath::web {

class BrowserClock : public console::Clock {
 public:
  console::Instant now() override;
  void sleepUntil(console::Instant deadline) override;
};

}  // namespace quorvath::web
