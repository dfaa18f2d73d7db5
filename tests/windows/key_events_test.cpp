// Console key events as the PC keys they put in the queue.

#include "windows/key_events.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace quorvath::windows {
namespace {

using console::ExtendedKey;
using console::Key;

// Control key state bits as the console reports them, named so that the rows below read as key
// combinations. They are bit flags, so a row joins them with |.
constexpr std::uint32_t none = 0;
constexpr std::uint32_t shift = SHIFT_PRESSED;
constexpr std::uint32_t ctrl = LEFT_CTRL_PRESSED;
// The cases use the right Ctrl as well as the left, so that a mapping that tests just one of the
// two bits fails.
constexpr std::uint32_t rightCtrl = RIGHT_CTRL_PRESSED;
constexpr std::uint32_t alt = LEFT_ALT_PRESSED;
// Windows reports AltGr as the right Alt together with a left Ctrl. The pair therefore has to give
// the character it carries, as in AltGr-Q for @, instead of counting as a Ctrl or Alt combination.
constexpr std::uint32_t altGr = RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED;
constexpr std::uint32_t numLock = NUMLOCK_ON;
// Set for the separate arrow and editing keys and for the keypad's Enter. The keypad's own arrows
// have the same virtual key without it, which matters once Alt is held.
constexpr std::uint32_t enhanced = ENHANCED_KEY;

// One row of a table. An empty key means that the event puts nothing in the queue, which is a
// different result from ExtendedKey::Other, a key that is queued but has no name of its own.
struct Case {
  std::string name;
  KeyEvent event;
  std::optional<Key> key;
};

Key extended(ExtendedKey key) {
  return Key::extended(key);
}
// Takes an int so that rows can give a character literal or a number. Codes above 127 keep their
// value: 0x82 stays 130.
Key character(int code) {
  return Key::character(static_cast<std::uint8_t>(code));
}

// Always a key going down. Rows about a release build their KeyEvent directly, with false first.
KeyEvent press(std::uint16_t virtualKey, char16_t character, std::uint32_t state) {
  return KeyEvent{true, virtualKey, character, state};
}

// The check is an EXPECT, so a failing row does not stop the rows after it, and the trace puts the
// row's name in the failure message.
void expectKeys(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(keyOf(c.event), c.key);
  }
}

// The expected codes are CP437, not Unicode: U+00E9 becomes 0x82. Where Ctrl changes the
// character, the code follows the character the event carries, so Enter gives 13 and Ctrl-Enter
// 10.
TEST(KeyEvents, CharactersAsTheConsoleGivesThem) {
  // U+2665 is the glyph CP437 shows for code 3, the code Ctrl-C gives, so mapping it back would
  // turn a typed heart into Ctrl-C; it has to be Other. A character beyond U+FFFF arrives as two
  // events, here 0xD83D and 0xDE00. The first gives Other and the second nothing, so that one
  // character makes one key.
  expectKeys({
      {"letter", press('A', u'a', none), character('a')},
      {"shifted letter", press('A', u'A', shift), character('A')},
      {"digit", press('1', u'1', none), character('1')},
      {"Enter", press(VK_RETURN, u'\r', none), character(13)},
      {"keypad Enter", press(VK_RETURN, u'\r', enhanced), character(13)},
      {"Ctrl-Enter is Ctrl-J", press(VK_RETURN, u'\n', ctrl), character(10)},
      {"Backspace", press(VK_BACK, u'\b', none), character(8)},
      {"Ctrl-Backspace", press(VK_BACK, 0x7F, ctrl), character(127)},
      {"Esc", press(VK_ESCAPE, 0x1B, none), character(27)},
      {"Esc without its character, as Wine's console gives it", press(VK_ESCAPE, 0, none),
       character(27)},
      {"Tab", press(VK_TAB, u'\t', none), character(9)},
      {"Ctrl-C with processed input off", press('C', 3, ctrl), character(3)},
      {"Ctrl-T, the key line", press('T', 20, rightCtrl), character(20)},
      {"Ctrl-] (Left)", press(VK_OEM_6, 29, ctrl), character(29)},
      {"keypad digit with Num Lock", press(VK_NUMPAD7, u'7', numLock), character('7')},
      {"keypad star", press(VK_MULTIPLY, u'*', none), character('*')},
      {"a CP437 letter", press(VK_OEM_7, u'\u00E9', none), character(0x82)},
      {"AltGr with a character", press('Q', u'@', altGr), character('@')},
      {"a character outside CP437", press('E', u'\u20AC', altGr), extended(ExtendedKey::Other)},
      {"a glyph of a control code", press('A', u'\u2665', none), extended(ExtendedKey::Other)},
      {"first half of a pair", press(0, 0xD83D, none), extended(ExtendedKey::Other)},
      {"second half of a pair", press(0, 0xDE00, none), std::nullopt},
  });
}

// With no character the virtual key decides, and Ctrl selects a separate key just where one
// exists: Ctrl-Left has its own, Ctrl-Up is Other. Shift leaves Left unchanged.
TEST(KeyEvents, KeysWithoutCharacters) {
  // The rows for Tab, X, Enter and Esc do carry a character, but Shift or Ctrl with Tab and Alt
  // with the others must win over it. Otherwise Alt-X would arrive as a plain x.
  expectKeys({
      {"Left", press(VK_LEFT, 0, enhanced), extended(ExtendedKey::Left)},
      {"keypad Left, Num Lock off", press(VK_LEFT, 0, none), extended(ExtendedKey::Left)},
      {"Shift-Left is Left", press(VK_LEFT, 0, shift | enhanced), extended(ExtendedKey::Left)},
      {"Ctrl-Left", press(VK_LEFT, 0, ctrl | enhanced), extended(ExtendedKey::CtrlLeft)},
      {"Ctrl-Right", press(VK_RIGHT, 0, rightCtrl), extended(ExtendedKey::CtrlRight)},
      {"Up", press(VK_UP, 0, none), extended(ExtendedKey::Up)},
      {"Ctrl-Up", press(VK_UP, 0, ctrl), extended(ExtendedKey::Other)},
      {"Down", press(VK_DOWN, 0, none), extended(ExtendedKey::Down)},
      {"Home", press(VK_HOME, 0, none), extended(ExtendedKey::Home)},
      {"Ctrl-Home", press(VK_HOME, 0, ctrl), extended(ExtendedKey::CtrlHome)},
      {"End", press(VK_END, 0, none), extended(ExtendedKey::End)},
      {"Ctrl-End", press(VK_END, 0, ctrl), extended(ExtendedKey::CtrlEnd)},
      {"PgUp", press(VK_PRIOR, 0, none), extended(ExtendedKey::PageUp)},
      {"Ctrl-PgUp", press(VK_PRIOR, 0, ctrl), extended(ExtendedKey::CtrlPageUp)},
      {"PgDn", press(VK_NEXT, 0, none), extended(ExtendedKey::PageDown)},
      {"Ctrl-PgDn", press(VK_NEXT, 0, ctrl), extended(ExtendedKey::CtrlPageDown)},
      {"Ins", press(VK_INSERT, 0, enhanced), extended(ExtendedKey::Insert)},
      {"keypad Del, Num Lock off", press(VK_DELETE, 0, none), extended(ExtendedKey::Delete)},
      {"keypad 5, Num Lock off", press(VK_CLEAR, 0, none), extended(ExtendedKey::Other)},
      {"Alt-Left", press(VK_LEFT, 0, alt | enhanced), extended(ExtendedKey::Other)},
      {"Shift-Tab", press(VK_TAB, u'\t', shift), extended(ExtendedKey::ShiftTab)},
      {"Ctrl-Tab", press(VK_TAB, u'\t', ctrl), extended(ExtendedKey::Other)},
      {"Ctrl-2 gives no character", press('2', 0, ctrl), extended(ExtendedKey::Other)},
      {"Alt-letter", press('X', u'x', alt), extended(ExtendedKey::Other)},
      {"Alt-Enter", press(VK_RETURN, u'\r', alt), extended(ExtendedKey::Other)},
      {"Alt-Esc", press(VK_ESCAPE, 0x1B, alt), extended(ExtendedKey::Other)},
      {"Apps", press(VK_APPS, 0, enhanced), extended(ExtendedKey::Other)},
  });
}

// Plain F1 to F12 have keys of their own. F13, and a function key with Shift, Ctrl or Alt, still
// queues a key, but as Other.
TEST(KeyEvents, FunctionKeys) {
  expectKeys({
      {"F1", press(VK_F1, 0, none), extended(ExtendedKey::F1)},
      {"F5", press(VK_F5, 0, none), extended(ExtendedKey::F5)},
      {"F10", press(VK_F10, 0, none), extended(ExtendedKey::F10)},
      {"F12", press(VK_F12, 0, none), extended(ExtendedKey::F12)},
      {"F13", press(VK_F13, 0, none), extended(ExtendedKey::Other)},
      {"Shift-F1", press(VK_F1, 0, shift), extended(ExtendedKey::Other)},
      {"Ctrl-F2", press(VK_F2, 0, ctrl), extended(ExtendedKey::Other)},
      {"Alt-F3", press(VK_F3, 0, alt), extended(ExtendedKey::Other)},
  });
}

// Pause is the same key with or without Ctrl, because the console reports Ctrl-Num Lock as
// VK_PAUSE with Ctrl held. PrtSc needs Ctrl to queue anything.
TEST(KeyEvents, ConsoleKeys) {
  expectKeys({
      {"Pause", press(VK_PAUSE, 0, none), extended(ExtendedKey::Pause)},
      {"Ctrl-Num Lock, which the console reports as Pause", press(VK_PAUSE, 0, ctrl),
       extended(ExtendedKey::Pause)},
      {"Ctrl-Break as a key", press(VK_CANCEL, 0, ctrl), extended(ExtendedKey::CtrlBreak)},
      {"Ctrl-PrtSc", press(VK_SNAPSHOT, 0, ctrl | enhanced),
       extended(ExtendedKey::CtrlPrintScreen)},
      {"PrtSc alone", press(VK_SNAPSHOT, 0, enhanced), std::nullopt},
  });
}

// Modifier and lock keys must not fall through to Other, or holding Shift for a capital would
// queue an extra key. The release of A carries its character and still gives nothing, since the
// press has already queued it.
TEST(KeyEvents, WhatQueuesNothing) {
  expectKeys({
      {"Shift alone", press(VK_SHIFT, 0, shift), std::nullopt},
      {"Ctrl alone", press(VK_CONTROL, 0, ctrl), std::nullopt},
      {"Alt alone", press(VK_MENU, 0, alt), std::nullopt},
      {"Windows key", press(VK_LWIN, 0, enhanced), std::nullopt},
      {"Caps Lock", press(VK_CAPITAL, 0, none), std::nullopt},
      {"Num Lock", press(VK_NUMLOCK, 0, numLock), std::nullopt},
      {"Scroll Lock", press(VK_SCROLL, 0, none), std::nullopt},
      {"a release", KeyEvent{false, 'A', u'a', none}, std::nullopt},
      {"Alt released after nothing", KeyEvent{false, VK_MENU, 0, none}, std::nullopt},
  });
}

// The console puts the composed character on the release of Alt, so this is the one kind of
// release that gives a key. Without a character, that release gives nothing.
TEST(KeyEvents, AltWithKeypadDigitsGivesItsCharacterOnRelease) {
  // The digits must queue nothing, or Alt+1+3+0 would give four keys instead of one. With Num Lock
  // off they arrive as navigation keys without the enhanced flag: keypad 4 is VK_LEFT, while the
  // separate Left with Alt is Other. Ctrl held as well rules out a character code, so that digit
  // is Other.
  expectKeys({
      {"Alt+1+3+0: e acute", KeyEvent{false, VK_MENU, u'\u00E9', numLock}, character(0x82)},
      {"Alt+6+5: A", KeyEvent{false, VK_MENU, u'A', numLock}, character('A')},
      {"a digit typed with Alt", press(VK_NUMPAD6, 0, alt | numLock), std::nullopt},
      {"a digit typed with Alt, Num Lock off", press(VK_LEFT, 0, alt), std::nullopt},
      {"keypad 5 typed with Alt, Num Lock off", press(VK_CLEAR, 0, alt), std::nullopt},
      {"Ctrl-Alt with a keypad digit", press(VK_NUMPAD6, 0, alt | ctrl | numLock),
       extended(ExtendedKey::Other)},
  });
}

}  // namespace
}  // namespace quorvath::windows
