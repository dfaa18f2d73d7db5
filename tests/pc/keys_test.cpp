/*
 * Checks, row by row, which console key pcKey makes of a named key and the modifiers held with it:
 * a character code, an extended key of its own, or the catch-all Other.
 */
#include "pc/keys.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorvath::pc {
namespace {

using console::ExtendedKey;
using console::Key;

// Together with ext, keeps the table's expected column short and shows which of the two kinds of
// key is meant.
Key ch(std::uint8_t code) {
  return Key::character(code);
}
Key ext(ExtendedKey key) {
  return Key::extended(key);
}

constexpr Modifiers none{};
// Modifiers not named in the braces keep their defaults, so each constant states just what is
// held.
constexpr Modifiers shift{.shift = true};
constexpr Modifiers ctrl{.ctrl = true};
constexpr Modifiers alt{.alt = true};
// Designated initializers must follow the order in which the members are declared, so shift has to
// stand before ctrl.
constexpr Modifiers ctrlShift{.shift = true, .ctrl = true};

// What the PC keyboard gives, as its key table and line input's control-character twins say.
TEST(PcKey, GivesThePcsKeyForANamedKeyAndItsModifiers) {
  struct Case {
    const char* name;
    NamedKey key;
    Modifiers held;
    Key want;
  };
  // Shift is dropped for Left, Enter and Backspace, but changes Tab and F1. With Ctrl and Shift
  // together, the Ctrl form wins: End gives CtrlEnd and Backspace gives 127. The Alt rows all
  // expect Other, even for keys that are otherwise characters, such as Enter and Esc.
  const std::vector<Case> cases = {
      {"Left", NamedKey::Left, none, ext(ExtendedKey::Left)},
      {"Shift-Left is Left", NamedKey::Left, shift, ext(ExtendedKey::Left)},
      {"Ctrl-Left", NamedKey::Left, ctrl, ext(ExtendedKey::CtrlLeft)},
      {"Ctrl-Shift-End is Ctrl-End", NamedKey::End, ctrlShift, ext(ExtendedKey::CtrlEnd)},
      {"Ctrl-Del has no form of its own", NamedKey::Delete, ctrl, ext(ExtendedKey::Other)},
      {"Alt-Home", NamedKey::Home, alt, ext(ExtendedKey::Other)},
      {"keypad 5", NamedKey::Keypad5, none, ext(ExtendedKey::Other)},
      {"F12", NamedKey::F12, none, ext(ExtendedKey::F12)},
      {"Shift-F1", NamedKey::F1, shift, ext(ExtendedKey::Other)},
      {"F13", NamedKey::Beyond12, none, ext(ExtendedKey::Other)},
      {"Enter", NamedKey::Enter, none, ch('\r')},
      {"Shift-Enter is Enter", NamedKey::Enter, shift, ch('\r')},
      {"Ctrl-Enter is Ctrl-J", NamedKey::Enter, ctrl, ch('\n')},
      {"Alt-Enter", NamedKey::Enter, alt, ext(ExtendedKey::Other)},
      {"Backspace", NamedKey::Backspace, none, ch('\b')},
      {"Shift-Backspace is Backspace", NamedKey::Backspace, shift, ch('\b')},
      {"Ctrl-Backspace is character 127", NamedKey::Backspace, ctrl, ch(0x7F)},
      {"Ctrl-Shift-Backspace is character 127", NamedKey::Backspace, ctrlShift, ch(0x7F)},
      {"Tab", NamedKey::Tab, none, ch('\t')},
      {"Shift-Tab", NamedKey::Tab, shift, ext(ExtendedKey::ShiftTab)},
      {"Ctrl-Tab", NamedKey::Tab, ctrl, ext(ExtendedKey::Other)},
      {"Alt-Tab", NamedKey::Tab, alt, ext(ExtendedKey::Other)},
      {"Esc", NamedKey::Escape, none, ch(0x1B)},
      {"Ctrl-Esc is Esc", NamedKey::Escape, ctrl, ch(0x1B)},
      {"Alt-Esc", NamedKey::Escape, alt, ext(ExtendedKey::Other)},
  };
  for (const Case& c : cases) {
    // Names the failing row, since the compared keys alone would not tell which combination was
    // pressed.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pcKey(c.key, c.held), c.want);
  }
}

}  // namespace
}  // namespace quorvath::pc
