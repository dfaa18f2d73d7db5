#include "windows/steady_clock.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <chrono>

namespace quorvath::windows {

console::Instant SteadyClock::now() {
  return std::chrono::duration_cast<console::Instant>(
      std::chrono::steady_clock::now().time_since_epoch());
}

void SteadyClock::sleepUntil(console::Instant deadline) {
  // Sleep may end early by up to a timer tick; the loop sleeps again for what is left.
  for (;;) {
    const auto left = deadline - now();
    if (left <= console::Instant::zero()) return;
    Sleep(static_cast<DWORD>(std::chrono::ceil<std::chrono::milliseconds>(left).count()));
  }
}

}  // namespace quorvath::windows
