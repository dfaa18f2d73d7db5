#include "console/console_keys.h"

namespace quorvath::console {

bool isConsoleKey(Key key) {
  return key == Key::extended(ExtendedKey::Pause) ||
         key == Key::extended(ExtendedKey::CtrlPrintScreen);
}

void actOnConsoleKey(Keyboard& keyboard, Key key) {
  if (key == Key::extended(ExtendedKey::Pause)) keyboard.swallowKeyAfterPause();
}

void serviceConsoleKeys(Keyboard& keyboard) {
  while (const auto key = keyboard.takeConsoleKey()) actOnConsoleKey(keyboard, *key);
}

}  // namespace quorvath::console
