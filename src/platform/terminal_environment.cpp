/*
 * Takes a snapshot of the environment variables that describe the terminal and answers questions
 * from that copy.
 */
#include "platform/terminal_environment.h"

#include <cstdlib>

namespace quorvath::platform {

namespace {

// An unset variable and an empty one both become an empty string.
std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

TerminalEnvironment TerminalEnvironment::fromProcess() {
  return TerminalEnvironment{variable("TERM"), variable("COLORTERM"), variable("LC_ALL"),
                             variable("LC_CTYPE"), variable("LANG")};
}

// The first non-empty value wins; the fallback is static because a reference to it is returned.
const std::string& TerminalEnvironment::characterLocale() const {
  static const std::string cLocale = "C";
  if (!lcAll.empty()) return lcAll;
  if (!lcCtype.empty()) return lcCtype;
  if (!lang.empty()) return lang;
  return cLocale;
}

bool TerminalEnvironment::isLinuxConsole() const {
  // The hyphen matters: "linux-16color" matches, "linuxvt" does not.
  return term == "linux" || term.starts_with("linux-");
}

}  // namespace quorvath::platform
