#pragma once
// A clock that never sleeps: sleeping moves its time forward at once.

#include <algorithm>

#include "console/ports.h"

namespace quorvath::testing {

class VirtualClock : public console::Clock {
 public:
  console::Instant now() override { return now_; }
  void sleepUntil(console::Instant deadline) override { advanceTo(deadline); }
  void advanceTo(console::Instant when) { now_ = std::max(now_, when); }

 private:
  console::Instant now_{0};
};

}  // namespace quorvath::testing
