/*
 * Reads and sleeps on the same monotonic clock, so a deadline computed from now() holds in
 * sleepUntil().
 */
#include "posix/steady_clock.h"

#include <cerrno>
#include <ctime>

namespace quorvath::posix {

console::Instant SteadyClock::now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return console::Instant(static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec);
}

void SteadyClock::sleepUntil(console::Instant deadline) {
  const long long ns = deadline.count();
  const timespec until{static_cast<time_t>(ns / 1'000'000'000LL),
                       static_cast<long>(ns % 1'000'000'000LL)};
  // The deadline is absolute, so a sleep interrupted by a signal restarts without drifting; a past
  // deadline returns at once.
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
  }
}

}  // namespace quorvath::posix
