/*
 * Picks colours, glyphs and cursor dialect from the environment; anything but a Linux console gets
 * the DECSCUSR dialect.
 */
#include "platform/terminal_options.h"

namespace quorvath::platform {

TerminalOptions TerminalOptions::fromEnvironment(const TerminalEnvironment& env) {
  return TerminalOptions{
      colourTierFor(env), detectGlyphSet(env),
      env.isLinuxConsole() ? CursorDialect::LinuxConsole : CursorDialect::Decscusr};
}

}  // namespace quorvath::platform
