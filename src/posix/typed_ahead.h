#pragma once
// Keys typed before the program took the terminal. The terminal was cooked then: it echoed them,
// and it holds every line finished with Enter, which its translation (ICRNL) turned into a line
// feed. The program takes those lines as they were typed, with Enter as Enter; in raw mode a line
// feed is Ctrl-Enter instead.

#include <termios.h>

#include <cstddef>
#include <string>

namespace quorvath::posix {

// Before raw mode: how many bytes of finished lines the terminal holds (none where it cannot
// say). A line not finished yet holds no line end and needs no care.
std::size_t typedLineBytes(int fd);

// After raw mode: reads those bytes, which are there already, as the keys they were typed as.
// Fewer, if someone else has taken some meanwhile.
std::string readTypedLines(int fd, std::size_t count, const termios& cooked);

// The bytes of lines typed under the modes `cooked` as the keys typed: a line feed made of Enter
// is Enter again.
std::string asTypedKeys(std::string lines, const termios& cooked);

}  // namespace quorvath::posix
