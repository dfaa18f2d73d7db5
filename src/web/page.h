#pragma once
// The calls from the program into its page (web/page.js, which hands itself to the module as
// Module.quorvathPage). Everything the host knows of the browser goes through here.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace quorvath::web::page {

// What the page's input queue holds: the bytes the browser terminal sends for typed keys, and
// above them the keys that only key events carry. page.js uses the same numbers.
inline constexpr std::uint16_t pauseCode = 256;
inline constexpr std::uint16_t ctrlBreakCode = 257;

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
