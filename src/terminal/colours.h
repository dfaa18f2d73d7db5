#pragma once
// PC cell attributes as terminal colours. The PC numbers its colours black, blue, green, cyan,
// red, magenta, brown, grey; terminals number theirs black, red, green, yellow, blue, magenta,
// cyan, white. Brightness is always a colour of its own, never bold (which many terminals no
// longer brighten); blink is SGR 5.

#include <cstdint>
#include <optional>
#include <string>

#include "terminal/terminal_environment.h"

namespace quorvath::terminal {

enum class ColourTier : std::uint8_t {
  TrueColour,  // the exact CGA palette (pc::cgaRgb) as 24-bit colour
  Indexed256,  // the nearest colours of the xterm 256-colour cube and grey ramp
  Ansi16,      // SGR 30-37/90-97 on 40-47: the terminal's own palette
};

// From what the terminal says about itself: COLORTERM for 24-bit colour, TERM for 256 colours;
// the Linux console always gets 16, since it folds everything else into those.
ColourTier colourTierFor(const TerminalEnvironment& env);

int xterm256Index(int colour);  // colour 0-15
int ansiIndex(int colour);      // colour 0-15 -> ANSI 0-15 (bright colours 8-15)

// Appends the shortest SGR sequence that turns the terminal's attribute from (nullopt: unknown)
// into to; nothing when they are the same.
void appendAttributeChange(std::string& out, std::optional<std::uint8_t> from, std::uint8_t to,
                           ColourTier tier);

}  // namespace quorvath::terminal
