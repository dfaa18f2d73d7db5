#pragma once
// Numbers on the screen: the display form and one blank as one item, then the end of the line.

#include <cstdint>

#include "console/console.h"

namespace quorvath::console {

void printNumberLine(Console& console, double value);
void printLongLine(Console& console, std::int32_t value);

}  // namespace quorvath::console
