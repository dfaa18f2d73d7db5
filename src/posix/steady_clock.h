#pragma once
// The machine's monotonic clock.

#include "console/ports.h"

namespace quorvath::posix {

class SteadyClock : public console::Clock {
 public:
  console::Instant now() override;
  void sleepUntil(console::Instant deadline) override;
};

}  // namespace quorvath::posix
