#include "console/pause.h"

namespace quorvath::console {

namespace {

constexpr std::int32_t longestTimedPause = 131071;

}  // namespace

std::optional<std::int32_t> pauseTicks(std::int32_t seconds) {
  // Beyond this, as at 0 and below, only a key ends the pause.
  if (seconds < 1 || seconds > longestTimedPause) return std::nullopt;
  return 18 * seconds + (seconds + 2) / 5;
}

Instant tickTime(std::int64_t ticks) {
  return Instant{(ticks * tickNanosecondsNumerator + tickNanosecondsDenominator / 2) /
                 tickNanosecondsDenominator};
}

void pauseSeconds(KeyQueue& keys, Clock& clock, std::int32_t seconds) {
  std::optional<Instant> deadline;
  if (const auto ticks = pauseTicks(seconds)) deadline = clock.now() + tickTime(*ticks);
  keys.waitForNewKey(deadline);
}

}  // namespace quorvath::console
