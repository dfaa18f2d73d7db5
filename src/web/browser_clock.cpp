#include "web/browser_clock.h"

#include <chrono>

#include "web/page.h"

namespace quorvath::web {

console::Instant BrowserClock::now() {
  return std::chrono::duration_cast<console::Instant>(
      std::chrono::duration<double, std::milli>(page::now()));
}

void BrowserClock::sleepUntil(console::Instant deadline) {
  // A browser's timers may fire a little early or late; the loop makes sure it is never early.
  for (console::Instant at = now(); at < deadline; at = now()) {
    display_.flush();
    page::sleep(std::chrono::duration<double, std::milli>(deadline - at).count());
  }
}

}  // namespace quorvath::web
