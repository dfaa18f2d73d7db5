/*
 * Chooses the locale name and recognises the Linux console from the stored strings alone; an empty
 * string counts as unset.
 */
#include "terminal/terminal_environment.h"

namespace quorvath::terminal {

const std::string& TerminalEnvironment::characterLocale() const {
  // Static, because the returned reference must outlive the call.
  static const std::string cLocale = "C";
  if (!lcAll.empty()) return lcAll;
  if (!lcCtype.empty()) return lcCtype;
  if (!lang.empty()) return lang;
  return cLocale;
}

bool TerminalEnvironment::isLinuxConsole() const {
  return term == "linux" || term.starts_with("linux-");
}

}  // namespace quorvath::terminal
