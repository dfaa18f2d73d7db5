#pragma once
// Console key events to PC keys: a pure function of one event, as ReadConsoleInputW gives it.
//
// The console reports every key: each modifier alone, key releases, each repeat of a held key.
// A PC keyboard's queue holds only presses of keys that mean something, with Alt combinations,
// Shift-function keys and the Ctrl forms line input does not know as keys of their own.

#include <cstdint>
#include <optional>

#include "console/key.h"

namespace quorvath::windows {

// The fields of a KEY_EVENT_RECORD that decide the key.
struct KeyEvent {
  bool down = true;
  std::uint16_t virtualKey = 0;    // VK_...
  char16_t character = 0;          // uChar.UnicodeChar
  std::uint32_t controlState = 0;  // dwControlKeyState
};

// The key the event puts in the PC's queue, if any. The console reports a character composed on
// the keypad with Alt held (Alt and digits) in the release of Alt; that release gives the
// character, as the PC's keyboard does.
std::optional<console::Key> keyOf(const KeyEvent& event);

}  // namespace quorvath::windows
