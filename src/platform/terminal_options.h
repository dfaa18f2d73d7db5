#pragma once
// How this terminal is drawn on, learned once at start from the environment that describes it.

#include <cstdint>

#include "platform/colours.h"
#include "platform/glyphs.h"
#include "platform/terminal_environment.h"

namespace quorvath::platform {

enum class CursorDialect : std::uint8_t {
  Decscusr,      // CSI Ps SP q, as xterm and nearly every terminal since
  LinuxConsole,  // CSI ? size c
};

struct TerminalOptions {
  ColourTier colours = ColourTier::Ansi16;
  GlyphSet glyphs = GlyphSet::Utf8;
  CursorDialect cursor = CursorDialect::Decscusr;

  static TerminalOptions fromEnvironment(const TerminalEnvironment& env);
};

}  // namespace quorvath::platform
