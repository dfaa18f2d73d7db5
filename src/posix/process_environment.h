#pragma once
// What this process's environment says about its terminal, read from the C library.

#include <optional>
#include <string>

#include "terminal/terminal_environment.h"
#include "terminal/terminal_options.h"

namespace quorvath::posix {

terminal::TerminalEnvironment processEnvironment();

// The character set of the environment's locale, asked of the C library without changing the
// process's own locale; nullopt when that locale is not installed.
std::optional<std::string> localeCodeset(const terminal::TerminalEnvironment& env);

// How to draw on this process's terminal.
terminal::TerminalOptions processTerminalOptions(const terminal::TerminalEnvironment& env);

}  // namespace quorvath::posix
