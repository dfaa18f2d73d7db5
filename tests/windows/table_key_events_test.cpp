// Every key of the line editor's key table (tests/keys/line_keys.txt), as a Windows console
// reports its press, is the PC key the table means by it: with the in-process run of the table,
// this proves the Windows program's keys case by case, also those that Wine's console cannot
// deliver from a terminal (Pause, Ctrl-Break, Ctrl-PrtSc, Ctrl-Backspace, Alt-Left, ...).

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "pc/cp437.h"
#include "support/keys/key_cases.h"
#include "windows/key_events.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace quorvath::windows {
namespace {

constexpr std::uint32_t none = 0;
constexpr std::uint32_t shift = SHIFT_PRESSED;
constexpr std::uint32_t ctrl = LEFT_CTRL_PRESSED;
constexpr std::uint32_t alt = LEFT_ALT_PRESSED;
constexpr std::uint32_t enhanced = ENHANCED_KEY;

KeyEvent press(std::uint16_t virtualKey, char16_t character, std::uint32_t state) {
  return KeyEvent{true, virtualKey, character, state};
}

// The press of each named key as Windows' console reports it on a US keyboard.
const std::map<std::string_view, KeyEvent> namedPresses = {
    {"Enter", press(VK_RETURN, u'\r', none)},
    {"Esc", press(VK_ESCAPE, 0x1B, none)},
    {"Tab", press(VK_TAB, u'\t', none)},
    {"Shift-Tab", press(VK_TAB, u'\t', shift)},
    {"Backspace", press(VK_BACK, u'\b', none)},
    {"Ctrl-Backspace", press(VK_BACK, 0x7F, ctrl)},
    {"Ctrl-Enter", press(VK_RETURN, u'\n', ctrl)},
    {"Left", press(VK_LEFT, 0, enhanced)},
    {"Right", press(VK_RIGHT, 0, enhanced)},
    {"Up", press(VK_UP, 0, enhanced)},
    {"Down", press(VK_DOWN, 0, enhanced)},
    {"Home", press(VK_HOME, 0, enhanced)},
    {"End", press(VK_END, 0, enhanced)},
    {"PgUp", press(VK_PRIOR, 0, enhanced)},
    {"PgDn", press(VK_NEXT, 0, enhanced)},
    {"Ins", press(VK_INSERT, 0, enhanced)},
    {"Del", press(VK_DELETE, 0, enhanced)},
    {"Ctrl-Left", press(VK_LEFT, 0, ctrl | enhanced)},
    {"Ctrl-Right", press(VK_RIGHT, 0, ctrl | enhanced)},
    {"Ctrl-Home", press(VK_HOME, 0, ctrl | enhanced)},
    {"Ctrl-End", press(VK_END, 0, ctrl | enhanced)},
    {"Ctrl-PgUp", press(VK_PRIOR, 0, ctrl | enhanced)},
    {"Ctrl-PgDn", press(VK_NEXT, 0, ctrl | enhanced)},
    {"Alt-Left", press(VK_LEFT, 0, alt | enhanced)},
    {"Ctrl-Break", press(VK_CANCEL, 0, ctrl | enhanced)},
    {"Pause", press(VK_PAUSE, 0, none)},
    {"Ctrl-PrtSc", press(VK_SNAPSHOT, 0, ctrl | enhanced)},
    {"Ctrl-[", press(VK_OEM_4, 0x1B, ctrl)},
    {"Ctrl-\\", press(VK_OEM_5, 0x1C, ctrl)},
    {"Ctrl-]", press(VK_OEM_6, 0x1D, ctrl)},
    {"Ctrl-^", press('6', 0x1E, ctrl | shift)},
    {"Ctrl-_", press(VK_OEM_MINUS, 0x1F, ctrl | shift)},
};

// The press of a key the table names: those above, F1 to F12, Ctrl with a letter, Alt with a
// letter.
std::optional<KeyEvent> pressOf(std::string_view name) {
  if (const auto known = namedPresses.find(name); known != namedPresses.end()) return known->second;
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
    const int number = std::stoi(std::string(name.substr(1)));
    return press(static_cast<std::uint16_t>(VK_F1 + number - 1), 0, none);
  }
  if (name.size() == 6 && name.starts_with("Ctrl-") && name[5] >= 'A' && name[5] <= 'Z')
    return press(static_cast<std::uint16_t>(name[5]), static_cast<char16_t>(name[5] - '@'), ctrl);
  if (name.size() == 5 && name.starts_with("Alt-") && name[4] >= 'a' && name[4] <= 'z')
    return press(static_cast<std::uint16_t>(name[4] - 'a' + 'A'), static_cast<char16_t>(name[4]),
                 alt);
  return std::nullopt;
}

TEST(TableKeyEvents, EveryNamedKeyIsThePcKeyTheTableMeans) {
  std::set<std::string> names;
  for (const testing::KeyCase& c : testing::lineKeyCases()) {
    for (const testing::KeyPress& p : c.presses) {
      if (!p.typed) names.insert(p.keyName);
    }
  }
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const auto event = pressOf(name);
    ASSERT_TRUE(event) << "no console press known for this key";
    EXPECT_EQ(keyOf(*event), testing::pcKeyNamed(name));
  }
}

TEST(TableKeyEvents, EveryTypedCharacterIsItsCode) {
  std::set<unsigned char> codes;
  for (const testing::KeyCase& c : testing::lineKeyCases()) {
    for (const testing::KeyPress& p : c.presses) {
      if (p.typed) codes.insert(p.characters.begin(), p.characters.end());
    }
  }
  ASSERT_FALSE(codes.empty());
  for (const unsigned char code : codes) {
    SCOPED_TRACE(static_cast<int>(code));
    // The console reports a character typed by any means with its UTF-16 code; the table's
    // characters are typed as the Unicode characters code page 437 shows.
    const auto character = static_cast<char16_t>(pc::cp437CodePoints.at(code));
    EXPECT_EQ(keyOf(press(VK_PACKET, character, none)), console::Key::character(code));
  }
}

}  // namespace
}  // namespace quorvath::windows
