#pragma once
// A pause of whole seconds, counted in PC timer ticks, that any key press ends early.

#include <cstdint>
#include <optional>

#include "console/key_queue.h"
#include "console/ports.h"

namespace quorvath::console {

// The PC timer runs at about 18.2065 ticks a second.
inline constexpr std::int64_t tickNanosecondsNumerator = 2'000'000'000'000;
inline constexpr std::int64_t tickNanosecondsDenominator = 36'413;

// The length of a pause in ticks; none when it has no time limit and lasts until a key.
std::optional<std::int32_t> pauseTicks(std::int32_t seconds);

Instant tickTime(std::int64_t ticks);

// Ends at its last tick or at the first key pressed after it began, whichever comes first. The
// key stays queued for the next line input.
void pauseSeconds(KeyQueue& keys, Clock& clock, std::int32_t seconds);

}  // namespace quorvath::console
