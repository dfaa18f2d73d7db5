/*
 * Recognizes the two console keys and lets them act on the queue.
 */
#include "console/console_keys.h"

namespace quorvath::console {

bool isConsoleKey(Key key) {
  return key == Key::extended(ExtendedKey::Pause) ||
         key == Key::extended(ExtendedKey::CtrlPrintScreen);
}

void actOnConsoleKey(KeyQueue& keys, Key key) {
  if (key == Key::extended(ExtendedKey::Pause)) keys.swallowKeyAfterPause();
}

// Each round looks for arrivals again, so console keys coming meanwhile act too.
void serviceConsoleKeys(KeyQueue& keys) {
  while (const auto key = keys.takeConsoleKey()) actOnConsoleKey(keys, *key);
}

}  // namespace quorvath::console
