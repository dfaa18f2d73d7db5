/*
 * Turns a named key and the modifiers held with it into the key that line input reads. Modifiers
 * are judged in a fixed order, Alt, then Ctrl, then Shift, and a combination with no form of its
 * own becomes Other.
 */
#include "terminal/pc_keys.h"

#include <cstddef>
#include <iterator>

namespace quorvath::terminal {

using console::ExtendedKey;
using console::Key;

namespace {

struct CtrlForm {
  NamedKey key;
  ExtendedKey withCtrl;
};
// The only keys for which the PC keyboard has a distinct Ctrl form that line input knows.
constexpr CtrlForm ctrlForms[] = {
    {NamedKey::Left, ExtendedKey::CtrlLeft},     {NamedKey::Right, ExtendedKey::CtrlRight},
    {NamedKey::Home, ExtendedKey::CtrlHome},     {NamedKey::End, ExtendedKey::CtrlEnd},
    {NamedKey::PageUp, ExtendedKey::CtrlPageUp}, {NamedKey::PageDown, ExtendedKey::CtrlPageDown},
};

// Indexed by NamedKey.
constexpr ExtendedKey plainForms[] = {
    ExtendedKey::Up,     ExtendedKey::Down,     ExtendedKey::Right,  ExtendedKey::Left,
    ExtendedKey::Home,   ExtendedKey::End,      ExtendedKey::Insert, ExtendedKey::Delete,
    ExtendedKey::PageUp, ExtendedKey::PageDown, ExtendedKey::Other,  ExtendedKey::F1,
    ExtendedKey::F2,     ExtendedKey::F3,       ExtendedKey::F4,     ExtendedKey::F5,
    ExtendedKey::F6,     ExtendedKey::F7,       ExtendedKey::F8,     ExtendedKey::F9,
    ExtendedKey::F10,    ExtendedKey::F11,      ExtendedKey::F12,    ExtendedKey::Other,
};
// A key added to the enum without an entry here would make the lookup in pcKey read past the
// table.
static_assert(std::size(plainForms) == static_cast<std::size_t>(NamedKey::Beyond12) + 1);

// Relies on the enum's order: F1 and everything after it, Beyond12 included.
bool isFunctionKey(NamedKey key) {
  return key >= NamedKey::F1;
}

}  // namespace

Key pcKey(NamedKey key, Modifiers held) {
  if (held.alt) return Key::extended(ExtendedKey::Other);
  if (held.ctrl) {
    for (const CtrlForm& form : ctrlForms) {
      if (form.key == key) return Key::extended(form.withCtrl);
    }
    return Key::extended(ExtendedKey::Other);
  }
  // Shift is dropped for the other keys, so Shift-Left gives plain Left, while Shift-F1 gives
  // Other.
  if (held.shift && isFunctionKey(key)) return Key::extended(ExtendedKey::Other);
  return Key::extended(plainForms[static_cast<int>(key)]);
}

}  // namespace quorvath::terminal
