#include "posix/process_environment.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>

namespace quorvath::posix {

namespace {

std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

terminal::TerminalEnvironment processEnvironment() {
  return terminal::TerminalEnvironment{variable("TERM"), variable("COLORTERM"), variable("LC_ALL"),
                                       variable("LC_CTYPE"), variable("LANG")};
}

std::optional<std::string> localeCodeset(const terminal::TerminalEnvironment& env) {
  // A locale object of its own rather than setlocale: the rest of the process keeps the "C"
  // locale it starts in.
  locale_t locale = newlocale(LC_CTYPE_MASK, env.characterLocale().c_str(), locale_t{});
  if (locale == locale_t{}) return std::nullopt;
  std::string codeset = nl_langinfo_l(CODESET, locale);
  freelocale(locale);
  return codeset;
}

terminal::TerminalOptions processTerminalOptions(const terminal::TerminalEnvironment& env) {
  const std::optional<std::string> codeset = localeCodeset(env);
  return terminal::TerminalOptions::fromEnvironment(
      env, codeset ? std::optional<std::string_view>(*codeset) : std::nullopt);
}

}  // namespace quorvath::posix
