// The terminal's description read from the process: the C library's view of the locale.

#include "posix/process_environment.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <string>

namespace quorvath::posix {
namespace {

TEST(ProcessEnvironment, GlyphsFromTheCLibrarysLocaleLeavingTheProcessLocaleAlone) {
  const std::string before = setlocale(LC_CTYPE, nullptr);
  struct Case {
    const char* lang;
    terminal::GlyphSet expected;
  };
  const Case cases[] = {
      {"C.UTF-8", terminal::GlyphSet::Utf8},     {"C", terminal::GlyphSet::Ascii},
      {"POSIX", terminal::GlyphSet::Ascii},      {"", terminal::GlyphSet::Ascii},
      {"xx_YY.UTF-8", terminal::GlyphSet::Utf8},  // installed nowhere: the name decides
      {"xx_YY", terminal::GlyphSet::Ascii},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    terminal::TerminalEnvironment env;
    env.lang = c.lang;
    EXPECT_EQ(processTerminalOptions(env).glyphs, c.expected);
  }
  EXPECT_EQ(setlocale(LC_CTYPE, nullptr), before);
}

}  // namespace
}  // namespace quorvath::posix
