#pragma once
// How this terminal is drawn on, learned once at start from the environment that describes it.

#include <cstdint>
#include <optional>
#include <string_view>

#include "terminal/colours.h"
#include "terminal/glyphs.h"
#include "terminal/terminal_environment.h"

namespace quorvath::terminal {

enum class CursorDialect : std::uint8_t {
  Decscusr,      // CSI Ps SP q, as xterm and nearly every terminal since
  LinuxConsole,  // CSI ? size c
};

struct TerminalOptions {
  ColourTier colours = ColourTier::Ansi16;
  GlyphSet glyphs = GlyphSet::Utf8;
  CursorDialect cursor = CursorDialect::Decscusr;

  // `codeset` is the character set the host's C library reports for the environment's locale,
  // nullopt when that locale is not installed or the host has none.
  static TerminalOptions fromEnvironment(const TerminalEnvironment& env,
                                         std::optional<std::string_view> codeset);
};

}  // namespace quorvath::terminal
