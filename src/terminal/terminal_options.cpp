/*
 * Turns the environment into the three drawing choices; the values are positional, so they must
 * follow the order of the struct's fields.
 */
#include "terminal/terminal_options.h"

namespace quorvath::terminal {

TerminalOptions TerminalOptions::fromEnvironment(const TerminalEnvironment& env,
                                                 std::optional<std::string_view> codeset) {
  return TerminalOptions{
      colourTierFor(env), glyphSetFor(codeset, env),
      env.isLinuxConsole() ? CursorDialect::LinuxConsole : CursorDialect::Decscusr};
}

}  // namespace quorvath::terminal
