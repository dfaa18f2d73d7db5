#pragma once
// The "Please hold" wait that both conversions show, and the pacing count after every animated
// character.

#include <cstdint>

#include "console/machine.h"
#include "convert/program_state.h"

namespace quorvath::convert {

// Counts `counter` from 0 up to and including `limit`. On a real display each counting step
// also takes about two microseconds of the clock, so the animation runs at the same speed on any
// machine; with standard output redirected there is nothing to watch and no pacing.
void busyCount(console::Machine& machine, float& counter, std::int32_t limit);

void showConversionWait(console::Machine& machine, ConversionWaitCounters& counters);

}  // namespace quorvath::convert
