#pragma once
// A key of the PC keyboard as line input sees it: a character code 0 to 255, or a key that gives
// no character (arrows, function keys, ...).

#include <cstdint>

namespace quorvath::console {

enum class ExtendedKey : std::uint8_t {
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  CtrlLeft,
  CtrlRight,
  CtrlHome,
  CtrlEnd,
  PageUp,
  PageDown,
  CtrlPageUp,
  CtrlPageDown,
  Insert,
  Delete,
  ShiftTab,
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
  CtrlBreak,
  Pause,
  CtrlPrintScreen,
  // Alt combinations, keypad 5, F13 and up and every other key without a character.
  Other,
};

class Key {
 public:
  static constexpr Key character(std::uint8_t code) { return Key(code); }
  static constexpr Key extended(ExtendedKey key) {
    return Key(static_cast<std::uint16_t>(256 + static_cast<int>(key)));
  }

  constexpr bool isCharacter() const { return value_ < 256; }
  constexpr std::uint8_t code() const { return static_cast<std::uint8_t>(value_); }
  constexpr ExtendedKey extendedKey() const { return static_cast<ExtendedKey>(value_ - 256); }
  constexpr bool operator==(const Key&) const = default;

 private:
  constexpr explicit Key(std::uint16_t value) : value_(value) {}
  std::uint16_t value_;
};

}  // namespace quorvath::console
