#include "console/pause.h"

namespace quorvath::console {

// Provisional: the tick count lands with the record files and pauses.
void pauseSeconds(Keyboard& keyboard, Clock& clock, std::int32_t seconds) {
  if (seconds <= 0) {
    keyboard.waitForNewKey(std::nullopt);
    return;
  }
  keyboard.waitForNewKey(clock.now() + std::chrono::seconds(seconds));
}

}  // namespace quorvath::console
