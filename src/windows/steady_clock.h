#pragma once
// The machine's monotonic clock (the performance counter, through steady_clock).

#include "console/ports.h"

namespace quorvath::windows {

class SteadyClock : public console::Clock {
 public:
  console::Instant now() override;
  void sleepUntil(console::Instant deadline) override;
};

}  // namespace quorvath::windows
