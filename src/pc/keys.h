#pragma once
// The keys a PC keyboard names beside its letters, and what the PC gives for each with Shift,
// Ctrl or Alt held. Every host that learns of a named key and its modifiers (a terminal's escape
// sequence, a console's key event, a browser's key event) asks here, so the keyboard's rules
// stand once.

#include <cstdint>
#include <optional>

#include "console/key.h"

namespace quorvath::pc {

enum class NamedKey : std::uint8_t {
  Up,
  Down,
  Right,
  Left,
  Home,
  End,
  Insert,
  Delete,
  PageUp,
  PageDown,
  Keypad5,
  // The keys that give a control character, and another one (or none) with a modifier.
  Enter,
  Backspace,
  Tab,
  Escape,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Beyond12,  // F13 and up
};

struct Modifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

// Shift-arrows are the arrows; Shift-Fn, Alt-anything and most Ctrl forms are keys of their own
// that line input does not know (Other), as are keypad 5 and F13 and up. Enter, Backspace, Tab
// and Esc give their control characters; Ctrl-Enter gives 10 and Ctrl-Backspace 127, Ctrl-Esc
// stays Esc, Shift-Tab is a key of its own.
console::Key pcKey(NamedKey key, Modifiers held);

// A key of the typewriter block, known by the character it types (the unshifted one, as the
// kitty keyboard protocol names keys, or the shifted one, as xterm's modifyOtherKeys does):
// Ctrl with a letter or with [ \ ] ^ _ (and 6 and -, which are ^ and _ on the PC) gives its
// control character, Alt anything is a key line input does not know, a character code page
// 437 lacks is none either.
console::Key pcCharacterKey(char32_t character, Modifiers held);

// The keys that act on the console rather than type: Pause (and Ctrl-NumLock, the PC's other
// way to it), Break (Ctrl with Pause or with Scroll Lock) and Ctrl-PrtSc. None when the key and
// modifiers queue nothing on the PC (PrtSc alone prints the screen, the locks only lock).
enum class ConsoleKey : std::uint8_t { Pause, ScrollLock, NumLock, PrintScreen };
std::optional<console::Key> pcConsoleKey(ConsoleKey key, Modifiers held);

}  // namespace quorvath::pc
