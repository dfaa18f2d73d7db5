#pragma once
// How a cell's character code reaches the terminal: as its code page 437 glyph (pc/cp437.h), in
// UTF-8 when the terminal's locale is UTF-8 and as an ASCII look-alike otherwise. Never as the raw
// byte, so no character on the screen can be taken for a control code by the terminal.

#include <cstdint>
#include <optional>
#include <string_view>

#include "terminal/terminal_environment.h"

namespace quorvath::terminal {

enum class GlyphSet : std::uint8_t { Utf8, Ascii };

// A printable ASCII character (32-126) that looks like the glyph, or '?'.
char asciiStandIn(std::uint8_t code);
// The bytes to send for the code; never empty, never a control byte.
std::string_view glyph(std::uint8_t code, GlyphSet set);
// Codes that show no ink, so their foreground colour and blink cannot be seen.
bool isBlankGlyph(std::uint8_t code);

// The glyph set for a locale whose character set the C library reports as codeset, or, when the
// locale is not installed (nullopt), for the locale name alone.
GlyphSet glyphSetFor(std::optional<std::string_view> codeset, const TerminalEnvironment& env);

}  // namespace quorvath::terminal
