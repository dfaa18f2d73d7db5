/*
 * Turns a key and its held modifiers into the key a PC would give. Named keys are looked up in a
 * table with one row per NamedKey, typed characters go through the Ctrl rules or code page 437,
 * and the console keys have a switch of their own. The functions keep no state, so a result
 * depends on the arguments alone.
 */
#include "pc/keys.h"

#include <cstddef>
#include <iterator>

#include "pc/cp437.h"

namespace quorvath::pc {

using console::ExtendedKey;
using console::Key;

namespace {

// One table row. There is no Alt form, because pcKey answers Alt before it looks at the table.
struct Forms {
  Key plain;
  Key withShift;
  Key withCtrl;  // Ctrl with or without Shift
};

constexpr Key ext(ExtendedKey key) {
  return Key::extended(key);
}
constexpr Key ch(std::uint8_t code) {
  return Key::character(code);
}

// A key with the same form under Shift, and no Ctrl form that line input knows.
constexpr Forms plainAndShifted(ExtendedKey key) {
  return {ext(key), ext(key), ext(ExtendedKey::Other)};
}
// A function key: Shift and Ctrl make keys of their own.
constexpr Forms functionKey(ExtendedKey key) {
  return {ext(key), ext(ExtendedKey::Other), ext(ExtendedKey::Other)};
}

constexpr Key other = ext(ExtendedKey::Other);

// Indexed by NamedKey.
constexpr Forms forms[] = {
    plainAndShifted(ExtendedKey::Up),
    plainAndShifted(ExtendedKey::Down),
    {ext(ExtendedKey::Right), ext(ExtendedKey::Right), ext(ExtendedKey::CtrlRight)},
    {ext(ExtendedKey::Left), ext(ExtendedKey::Left), ext(ExtendedKey::CtrlLeft)},
    {ext(ExtendedKey::Home), ext(ExtendedKey::Home), ext(ExtendedKey::CtrlHome)},
    {ext(ExtendedKey::End), ext(ExtendedKey::End), ext(ExtendedKey::CtrlEnd)},
    plainAndShifted(ExtendedKey::Insert),
    plainAndShifted(ExtendedKey::Delete),
    {ext(ExtendedKey::PageUp), ext(ExtendedKey::PageUp), ext(ExtendedKey::CtrlPageUp)},
    {ext(ExtendedKey::PageDown), ext(ExtendedKey::PageDown), ext(ExtendedKey::CtrlPageDown)},
    {other, other, other},  // keypad 5
    {ch('\r'), ch('\r'), ch('\n')},
    {ch('\b'), ch('\b'), ch(0x7F)},
    {ch('\t'), ext(ExtendedKey::ShiftTab), other},
    {ch(0x1B), ch(0x1B), ch(0x1B)},
    functionKey(ExtendedKey::F1),
    functionKey(ExtendedKey::F2),
    functionKey(ExtendedKey::F3),
    functionKey(ExtendedKey::F4),
    functionKey(ExtendedKey::F5),
    functionKey(ExtendedKey::F6),
    functionKey(ExtendedKey::F7),
    functionKey(ExtendedKey::F8),
    functionKey(ExtendedKey::F9),
    functionKey(ExtendedKey::F10),
    functionKey(ExtendedKey::F11),
    functionKey(ExtendedKey::F12),
    {other, other, other},  // F13 and up
};
// This checks the number of rows, not their order: a NamedKey added in the middle needs its row at
// the same position, or the keys after it get their neighbour's forms.
static_assert(std::size(forms) == static_cast<std::size_t>(NamedKey::Beyond12) + 1);

}  // namespace

// Alt wins over Ctrl and Ctrl over Shift, so Ctrl-Shift-Tab takes the Ctrl form of Tab, not
// ShiftTab.
Key pcKey(NamedKey key, Modifiers held) {
  if (held.alt) return other;
  const Forms& form = forms[static_cast<std::size_t>(key)];
  if (held.ctrl) return form.withCtrl;
  return held.shift ? form.withShift : form.plain;
}

namespace {

struct CtrlCharacter {
  char32_t character;
  std::uint8_t code;
};
// Beside the letters: the PC gives these with Ctrl (Ctrl-2 gives the "no character" mark).
constexpr CtrlCharacter ctrlCharacters[] = {
    {U'[', 27}, {U'\\', 28}, {U']', 29}, {U'^', 30},
    {U'6', 30}, {U'_', 31},  {U'-', 31}, {U' ', ' '},
};

// Both cases of a letter give the same code, 1 to 26: 'c' is 99 - 97 + 1 = 3, and 'C' is 67 - 65 +
// 1 = 3. Characters that are neither letters nor in the table give Other.
Key withCtrl(char32_t character) {
  if (character >= U'a' && character <= U'z')
    return ch(static_cast<std::uint8_t>(character - U'a' + 1));
  if (character >= U'A' && character <= U'Z')
    return ch(static_cast<std::uint8_t>(character - U'A' + 1));
  for (const CtrlCharacter& entry : ctrlCharacters) {
    if (entry.character == character) return ch(entry.code);
  }
  return other;
}

}  // namespace

// Ctrl is settled before Shift, so Ctrl-Shift-A gives 1 just as Ctrl-A does.
Key pcCharacterKey(char32_t character, Modifiers held) {
  if (held.alt) return other;
  if (held.ctrl) return withCtrl(character);
  // Only a to z are raised here, 'a' from 97 to 65. Other characters pass as they came, so a host
  // must already send the shifted form of a digit or sign.
  if (held.shift && character >= U'a' && character <= U'z') character -= U'a' - U'A';
  // Zero lies below 0x80 and would otherwise pass as a character with code 0.
  if (character == 0) return other;
  if (character < 0x80) return ch(static_cast<std::uint8_t>(character));
  // The look-up gives -1 for a character without a code, so the sign must be tested before the
  // result is narrowed to a byte.
  const int code = cp437ForTyped(character);
  return code < 0 ? other : ch(static_cast<std::uint8_t>(code));
}

// An empty result means that nothing is to be queued, unlike Other, which is a key in its own
// right.
std::optional<Key> pcConsoleKey(ConsoleKey key, Modifiers held) {
  switch (key) {
    case ConsoleKey::Pause:
      return ext(held.ctrl ? ExtendedKey::CtrlBreak : ExtendedKey::Pause);
    case ConsoleKey::ScrollLock:
      if (held.ctrl) return ext(ExtendedKey::CtrlBreak);
      return std::nullopt;
    case ConsoleKey::NumLock:
      if (held.ctrl) return ext(ExtendedKey::Pause);
      return std::nullopt;
    case ConsoleKey::PrintScreen:
      // Alt with it is SysRq, which the PC keeps to itself.
      if (held.ctrl && !held.alt) return ext(ExtendedKey::CtrlPrintScreen);
      return std::nullopt;
  }
  // Reached only by a value that is none of the four enumerators, as each case returns.
  return std::nullopt;
}

}  // namespace quorvath::pc
