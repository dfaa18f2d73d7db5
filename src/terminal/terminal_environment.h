#pragma once
// The environment variables that describe the terminal itself: what it can show (colours,
// character set). Nothing here changes what the program does, only how it is drawn.

#include <string>

namespace quorvath::terminal {

struct TerminalEnvironment {
  std::string term;       // TERM
  std::string colorTerm;  // COLORTERM
  std::string lcAll;      // LC_ALL
  std::string lcCtype;    // LC_CTYPE
  std::string lang;       // LANG

  // The locale name that decides the character set: the first set one of LC_ALL, LC_CTYPE and
  // LANG, as the C library chooses it; "C" when none is.
  const std::string& characterLocale() const;
  // The Linux kernel's own console, which has its own cursor sequences and 16 colours.
  bool isLinuxConsole() const;
};

}  // namespace quorvath::terminal
