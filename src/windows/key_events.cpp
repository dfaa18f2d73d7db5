#include "windows/key_events.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <algorithm>
#include <array>

#include "pc/keys.h"

namespace quorvath::windows {

namespace {

using console::ExtendedKey;
using console::Key;

constexpr std::uint32_t altState = LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED;
constexpr std::uint32_t ctrlState = LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED;
constexpr std::uint32_t shiftState = SHIFT_PRESSED;

// Keys that are only held with others, or switch a lock: the PC queues nothing for them.
constexpr std::array<std::uint16_t, 13> silentKeys = {
    VK_SHIFT, VK_CONTROL, VK_MENU, VK_LSHIFT, VK_RSHIFT,  VK_LCONTROL, VK_RCONTROL,
    VK_LMENU, VK_RMENU,   VK_LWIN, VK_RWIN,   VK_CAPITAL, VK_SCROLL};

struct Named {
  std::uint16_t virtualKey;
  pc::NamedKey key;
};

// The keys the PC's rules know by name: the editing block and the keypad with Num Lock off,
// which the console reports with the same virtual keys, and the keys of a control character.
// The console's own character for these is not needed (Wine's gives none for Esc).
constexpr std::array<Named, 15> namedKeys = {{
    {VK_LEFT, pc::NamedKey::Left},
    {VK_RIGHT, pc::NamedKey::Right},
    {VK_UP, pc::NamedKey::Up},
    {VK_DOWN, pc::NamedKey::Down},
    {VK_HOME, pc::NamedKey::Home},
    {VK_END, pc::NamedKey::End},
    {VK_PRIOR, pc::NamedKey::PageUp},
    {VK_NEXT, pc::NamedKey::PageDown},
    {VK_INSERT, pc::NamedKey::Insert},
    {VK_DELETE, pc::NamedKey::Delete},
    {VK_CLEAR, pc::NamedKey::Keypad5},
    {VK_RETURN, pc::NamedKey::Enter},
    {VK_BACK, pc::NamedKey::Backspace},
    {VK_TAB, pc::NamedKey::Tab},
    {VK_ESCAPE, pc::NamedKey::Escape},
}};

pc::Modifiers modifiersOf(std::uint32_t controlState) {
  return {.shift = (controlState & shiftState) != 0,
          .ctrl = (controlState & ctrlState) != 0,
          .alt = (controlState & altState) != 0};
}

bool isSilent(std::uint16_t virtualKey) {
  return std::find(silentKeys.begin(), silentKeys.end(), virtualKey) != silentKeys.end();
}

std::optional<Key> namedKey(const KeyEvent& event) {
  for (const Named& key : namedKeys) {
    if (key.virtualKey == event.virtualKey) {
      return pc::pcKey(key.key, modifiersOf(event.controlState));
    }
  }
  return std::nullopt;
}

std::optional<Key> functionKey(const KeyEvent& event) {
  if (event.virtualKey < VK_F1 || event.virtualKey > VK_F24) return std::nullopt;
  const int number = event.virtualKey - VK_F1;  // 0 for F1
  const auto key = number < 12
                       ? static_cast<pc::NamedKey>(static_cast<int>(pc::NamedKey::F1) + number)
                       : pc::NamedKey::Beyond12;
  return pc::pcKey(key, modifiersOf(event.controlState));
}

// The console keys and the ones the console gives no character for.
std::optional<Key> specialKey(const KeyEvent& event) {
  switch (event.virtualKey) {
    case VK_PAUSE:
      return Key::extended(ExtendedKey::Pause);
    case VK_CANCEL:
      // Ctrl-Break. Windows' own console raises it as a signal and never queues it (CtrlEvents
      // takes it there); a console that passes it on as a key gives it here.
      return Key::extended(ExtendedKey::CtrlBreak);
    case VK_SNAPSHOT:
      // PrtSc alone prints the screen on the PC and queues nothing.
      if ((event.controlState & ctrlState) == 0) return std::nullopt;
      return Key::extended(ExtendedKey::CtrlPrintScreen);
    default:
      return std::nullopt;
  }
}

// The keypad's digit keys, which the console reports as the navigation keys (without the flag of
// the separate block) while Num Lock is off.
constexpr std::array<std::uint16_t, 10> keypadNavigation = {
    VK_INSERT, VK_END, VK_DOWN, VK_NEXT, VK_LEFT, VK_CLEAR, VK_RIGHT, VK_HOME, VK_UP, VK_PRIOR};

// A digit typed on the keypad with Alt held is part of a character code, which comes whole when
// Alt is released; the digits queue nothing, as on the PC.
bool composesACharacter(const KeyEvent& event) {
  if ((event.controlState & altState) == 0 || (event.controlState & ctrlState) != 0) return false;
  if (event.virtualKey >= VK_NUMPAD0 && event.virtualKey <= VK_NUMPAD9) return true;
  return (event.controlState & ENHANCED_KEY) == 0 &&
         std::find(keypadNavigation.begin(), keypadNavigation.end(), event.virtualKey) !=
             keypadNavigation.end();
}

bool isAltGr(std::uint32_t state) {
  // The console reports AltGr as right Alt with left Ctrl.
  return (state & RIGHT_ALT_PRESSED) != 0 && (state & LEFT_CTRL_PRESSED) != 0;
}

std::optional<Key> characterKey(char16_t character) {
  // Half of a character beyond the first plane: the first half stands for the key, the second
  // adds nothing.
  if (character >= 0xDC00 && character <= 0xDFFF) return std::nullopt;
  return pc::pcCharacterKey(character, {});
}

}  // namespace

std::optional<Key> keyOf(const KeyEvent& event) {
  if (!event.down) {
    if (event.virtualKey == VK_MENU && event.character != 0) return characterKey(event.character);
    return std::nullopt;
  }
  if (isSilent(event.virtualKey) || event.virtualKey == VK_NUMLOCK) return std::nullopt;
  if (composesACharacter(event)) return std::nullopt;
  if (auto key = specialKey(event)) return key;
  if (event.virtualKey == VK_SNAPSHOT) return std::nullopt;
  if (auto key = namedKey(event)) return key;
  if (auto key = functionKey(event)) return key;
  const bool alt = (event.controlState & altState) != 0 && !isAltGr(event.controlState);
  if (alt || event.character == 0) return Key::extended(ExtendedKey::Other);
  return characterKey(event.character);
}

}  // namespace quorvath::windows
