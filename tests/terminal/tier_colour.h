#pragma once
// What the terminal emulator should hold for a PC colour sent in a colour tier, by the
// renderer's own colour tables: for the tests of what reaches the terminal, not of the tables.

#include <cstdint>

#include "pc/cga_palette.h"
#include "support/terminals/vterm_screen.h"
#include "terminal/colours.h"

namespace quorvath::terminal {

inline testing::VtermColour colourIn(ColourTier tier, int colour) {
  switch (tier) {
    case ColourTier::TrueColour: {
      const pc::Rgb rgb = pc::cgaRgb(colour);
      return testing::VtermColour::rgb((rgb.red << 16) | (rgb.green << 8) | rgb.blue);
    }
    case ColourTier::Indexed256:
      return testing::VtermColour::indexed(static_cast<std::uint8_t>(xterm256Index(colour)));
    case ColourTier::Ansi16:
      return testing::VtermColour::indexed(static_cast<std::uint8_t>(ansiIndex(colour)));
  }
  return {};
}

}  // namespace quorvath::terminal
