#pragma once
// A pause of whole seconds, counted in PC timer ticks, that any key press ends early.

#include <cstdint>

#include "console/ports.h"

namespace quorvath::console {

void pauseSeconds(Keyboard& keyboard, Clock& clock, std::int32_t seconds);

}  // namespace quorvath::console
