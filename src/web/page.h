#pragma once
// The calls from the program into its page (web/program_runs.js, which hands it to the module as
// Module.quorvathPage). Everything the host knows of the browser goes through here.

#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "pc/keys.h"

namespace quorvath::web::page {

// What the page's input queue holds: typed text as UTF-8 bytes, and above them the keys taken
// from key events, where text would lose which PC key it was (Ctrl-Enter, Ctrl-Backspace, Pause
// and Ctrl-Break type none) or the browser would act on it (Shift-Tab moves the focus). A key
// event's code is a kind's base + 8 * the key + the modifier bits; the program makes the PC's key
// of it by the rules in pc/keys.h. web/key_input.js uses the same numbers and the browser's names
// below, in the same order, and its key bar sends the same codes; tests/web/page_keys_test.cpp
// holds the two together.
inline constexpr std::uint16_t shiftBit = 1;
inline constexpr std::uint16_t ctrlBit = 2;
inline constexpr std::uint16_t altBit = 4;

// The named keys, by their place in namedKeys.
inline constexpr std::uint16_t namedKeyBase = 512;
inline constexpr pc::NamedKey namedKeys[] = {
    pc::NamedKey::Enter,  pc::NamedKey::Backspace, pc::NamedKey::Tab,     pc::NamedKey::Escape,
    pc::NamedKey::Left,   pc::NamedKey::Right,     pc::NamedKey::Up,      pc::NamedKey::Down,
    pc::NamedKey::Home,   pc::NamedKey::End,       pc::NamedKey::Insert,  pc::NamedKey::Delete,
    pc::NamedKey::PageUp, pc::NamedKey::PageDown,  pc::NamedKey::Keypad5, pc::NamedKey::F1,
    pc::NamedKey::F2,     pc::NamedKey::F3,        pc::NamedKey::F4,      pc::NamedKey::F5,
    pc::NamedKey::F6,     pc::NamedKey::F7,        pc::NamedKey::F8,      pc::NamedKey::F9,
    pc::NamedKey::F10,    pc::NamedKey::F11,       pc::NamedKey::F12,
};
// What a browser's key events call them (KeyboardEvent.key), in the same order. Clear is keypad 5
// without Num Lock.
inline constexpr std::string_view namedKeyNames[] = {
    "Enter",     "Backspace", "Tab", "Escape", "ArrowLeft", "ArrowRight", "ArrowUp",
    "ArrowDown", "Home",      "End", "Insert", "Delete",    "PageUp",     "PageDown",
    "Clear",     "F1",        "F2",  "F3",     "F4",        "F5",         "F6",
    "F7",        "F8",        "F9",  "F10",    "F11",       "F12",
};
static_assert(std::size(namedKeyNames) == std::size(namedKeys));

// The console keys, by pc::ConsoleKey, and what key events call them. A browser reports
// Ctrl with Pause as the key "Cancel", which the page sends as Ctrl-Pause.
inline constexpr std::uint16_t consoleKeyBase = 768;
inline constexpr std::string_view consoleKeyNames[] = {"Pause", "ScrollLock", "NumLock",
                                                       "PrintScreen"};
static_assert(std::size(consoleKeyNames) ==
              static_cast<std::size_t>(pc::ConsoleKey::PrintScreen) + 1);
// A character key typed with Ctrl or Alt, by its ASCII character (Ctrl-6 and Ctrl-- by the
// character the key types unshifted, whatever Shift makes of it).
inline constexpr std::uint16_t characterKeyBase = 1024;

constexpr std::uint16_t eventCode(std::uint16_t base, unsigned key, std::uint16_t modifiers) {
  return static_cast<std::uint16_t>(base + 8 * key + modifiers);
}

// Bytes for the terminal (xterm.js), copied at once: they are UTF-8 and escape sequences.
void write(std::string_view bytes);

// Moves the oldest queued inputs into `into`; how many.
std::size_t takeInput(std::span<std::uint16_t> into);

// Gives the page its event loop until an input is queued or the time (none: no limit) has
// passed; whether an input is queued. Needs Asyncify: the program's stack unwinds meanwhile.
bool waitForInput(std::optional<double> milliseconds);

// The page's record store: a file's bytes as last closed (none if it has no such file), and a
// file closed with its bytes, which the page offers and keeps.
std::optional<std::string> readFile(std::string_view name);
void fileClosed(std::string_view name, std::string_view bytes);

// The program holds for a Pause (true) until the key that ends the hold (false).
void holding(bool held);

// The page's monotonic clock, in milliseconds.
double now();

// Gives the page its event loop for that long.
void sleep(double milliseconds);

}  // namespace quorvath::web::page
