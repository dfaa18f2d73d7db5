#pragma once
// The calls from the program into its page (web/page.js, which hands itself to the module as
// Module.quorvathPage). Everything the host knows of the browser goes through here.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "terminal/pc_keys.h"

namespace quorvath::web::page {

// What the page's input queue holds: the bytes the browser terminal sends for typed keys, and
// above them the keys that only key events carry. page.js uses the same numbers.
inline constexpr std::uint16_t pauseCode = 256;
inline constexpr std::uint16_t ctrlBreakCode = 257;

// The PC's named keys, taken from the key event with its modifiers, since the terminal's bytes
// lose some of them (Ctrl-Enter is 13, Ctrl-Backspace 8, Shift-Tab moves the focus). The code is
// namedKeyBase + 8 * the key's place in namedKeys + the modifier bits; page.js lists the
// browser's names for the keys in the same order, and the key bar sends the same codes.
inline constexpr std::uint16_t namedKeyBase = 512;
inline constexpr std::uint16_t shiftBit = 1;
inline constexpr std::uint16_t ctrlBit = 2;
inline constexpr std::uint16_t altBit = 4;
inline constexpr terminal::NamedKey namedKeys[] = {
    terminal::NamedKey::Enter,  terminal::NamedKey::Backspace, terminal::NamedKey::Tab,
    terminal::NamedKey::Escape, terminal::NamedKey::Left,      terminal::NamedKey::Right,
    terminal::NamedKey::Up,     terminal::NamedKey::Down,      terminal::NamedKey::Home,
    terminal::NamedKey::End,    terminal::NamedKey::Insert,    terminal::NamedKey::Delete,
    terminal::NamedKey::PageUp, terminal::NamedKey::PageDown,  terminal::NamedKey::Keypad5,
    terminal::NamedKey::F1,     terminal::NamedKey::F2,        terminal::NamedKey::F3,
    terminal::NamedKey::F4,     terminal::NamedKey::F5,        terminal::NamedKey::F6,
    terminal::NamedKey::F7,     terminal::NamedKey::F8,        terminal::NamedKey::F9,
    terminal::NamedKey::F10,    terminal::NamedKey::F11,       terminal::NamedKey::F12,
};

// Bytes for the terminal (xterm.js), copied at once: they are UTF-8 and escape sequences.
void write(std::string_view bytes);

// Moves the oldest queued inputs into `into`; how many.
std::size_t takeInput(std::span<std::uint16_t> into);

// Gives the page its event loop until an input is queued or the time (none: no limit) has
// passed; whether an input is queued. Needs Asyncify: the program's stack unwinds meanwhile.
bool waitForInput(std::optional<double> milliseconds);

// The program has closed the named file in the memory file system: the page offers it anew.
void fileClosed(std::string_view name);

// The page's monotonic clock, in milliseconds.
double now();

// Gives the page its event loop for that long.
void sleep(double milliseconds);

}  // namespace quorvath::web::page
