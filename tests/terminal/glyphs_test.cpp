#include "terminal/glyphs.h"

#include <gtest/gtest.h>

#include <string>

#include "pc/cp437.h"
#include "support/terminals/vterm_screen.h"
#include "terminal/escapes.h"

namespace quorvath::terminal {
namespace {

TEST(Glyphs, CodePointsOfLandmarkCodes) {
  struct Case {
    std::uint8_t code;
    char32_t codePoint;
    char ascii;
  };
  const Case cases[] = {
      {0x00, U' ', ' '},      {0x01, U'\u263A', 'o'}, {0x07, U'\u2022', '.'},
      {0x0D, U'\u266A', '?'}, {0x18, U'\u2191', '^'}, {0x19, U'\u2193', 'v'},
      {0x1A, U'\u2192', '>'}, {0x1B, U'\u2190', '<'}, {0x1F, U'\u25BC', 'v'},
      {0x20, U' ', ' '},      {'A', U'A', 'A'},       {'~', U'~', '~'},
      {0x7F, U'\u2302', '?'}, {0x80, U'\u00C7', 'C'}, {0x82, U'\u00E9', 'e'},
      {0x9E, U'\u20A7', '?'}, {0xB0, U'\u2591', '.'}, {0xB1, U'\u2592', ':'},
      {0xB2, U'\u2593', '#'}, {0xB3, U'\u2502', '|'}, {0xBA, U'\u2551', '|'},
      {0xC4, U'\u2500', '-'}, {0xC5, U'\u253C', '+'}, {0xCD, U'\u2550', '='},
      {0xDA, U'\u250C', '+'}, {0xDB, U'\u2588', '#'}, {0xE1, U'\u00DF', 'B'},
      {0xE6, U'\u00B5', 'u'}, {0xED, U'\u03C6', 'f'}, {0xEE, U'\u03B5', 'e'},
      {0xF9, U'\u2219', '.'}, {0xFA, U'\u00B7', '.'}, {0xFE, U'\u25A0', '#'},
      {0xFF, U'\u00A0', ' '},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "code 0x" << std::hex << int(c.code));
    EXPECT_EQ(pc::cp437CodePoint(c.code), c.codePoint);
    EXPECT_EQ(asciiStandIn(c.code), c.ascii);
    EXPECT_EQ(glyph(c.code, GlyphSet::Ascii), std::string(1, c.ascii));
  }
}

TEST(Glyphs, Utf8BytesOfSomeGlyphs) {
  EXPECT_EQ(glyph(0x01, GlyphSet::Utf8), "\xE2\x98\xBA");
  EXPECT_EQ(glyph(0x82, GlyphSet::Utf8), "\xC3\xA9");
  // 0xC9 is the double-line corner U+2554, which takes three bytes in UTF-8.
  EXPECT_EQ(glyph(0xC9, GlyphSet::Utf8), "\xE2\x95\x94");
  EXPECT_EQ(glyph('Q', GlyphSet::Utf8), "Q");
  EXPECT_EQ(glyph(0x00, GlyphSet::Utf8), " ");
}

TEST(Glyphs, NoCodeEverReachesTheTerminalAsAControlByte) {
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE(code);
    for (GlyphSet set : {GlyphSet::Utf8, GlyphSet::Ascii}) {
      const std::string_view bytes = glyph(static_cast<std::uint8_t>(code), set);
      ASSERT_FALSE(bytes.empty());
      for (char byte : bytes) {
        // Plain char may be signed, and then 0xE2 would compare as a negative number and fail the
        // test against 0x20.
        const auto b = static_cast<unsigned char>(byte);
        EXPECT_TRUE(b >= 0x20 && b != 0x7F) << int(b);
        if (set == GlyphSet::Ascii) {
          EXPECT_LT(b, 0x7F);
        }
      }
    }
  }
}

TEST(Glyphs, ATerminalShowsEachCodeAsItsCodePoint) {
  testing::VtermScreen terminal;
  std::string bytes;
  for (int code = 0; code < 256; ++code) {
    // Each row takes 64 codes and the cursor is placed only at its start. Code 130 therefore lands
    // in row 3, column 3, and a glyph of the wrong width would shift the rest of its row.
    if (code % 64 == 0) {
      bytes += escapes::csi;
      bytes += std::to_string(code / 64 + 1);
      bytes += escapes::cursorPositionFinal;
    }
    bytes += glyph(static_cast<std::uint8_t>(code), GlyphSet::Utf8);
  }
  // One byte at a time, as a slow pipe might deliver it.
  for (char byte : bytes) terminal.feed(std::string_view(&byte, 1));
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE(code);
    const auto cell = terminal.cell(code / 64 + 1, code % 64 + 1);
    // Code 0 is expected as a space here, the code point the table of landmark codes gives it.
    EXPECT_EQ(cell.character, pc::cp437CodePoint(static_cast<std::uint8_t>(code)));
    EXPECT_EQ(cell.width, 1);
  }
  EXPECT_EQ(terminal.scrolledOffLines(), 0);
}

TEST(Glyphs, BlankGlyphs) {
  for (int code = 0; code < 256; ++code) {
    // 0xFF counts as blank because it is the no-break space, which shows nothing although it is
    // not U+0020.
    const bool blank = code == 0x00 || code == 0x20 || code == 0xFF;
    EXPECT_EQ(isBlankGlyph(static_cast<std::uint8_t>(code)), blank) << code;
  }
}

// The arguments stand in order of precedence: the first one that is not empty decides, even if a
// later one names UTF-8.
TerminalEnvironment localeEnvironment(std::string lcAll, std::string lcCtype, std::string lang) {
  TerminalEnvironment env;
  env.lcAll = std::move(lcAll);
  env.lcCtype = std::move(lcCtype);
  env.lang = std::move(lang);
  return env;
}

TEST(Glyphs, GlyphSetFromTheCodesetOrTheLocaleName) {
  struct Case {
    const char* name;
    // With a codeset the locale name is not consulted, so ANSI_X3.4-1968, which is ASCII, beats
    // en_US.UTF-8. With nullopt the name decides: en_US.utf8 gives Utf8, while a bare de_DE gives
    // Ascii.
    std::optional<std::string_view> codeset;
    TerminalEnvironment env;
    GlyphSet expected;
  };
  const Case cases[] = {
      {"UTF-8 codeset", "UTF-8", localeEnvironment("", "", "C.UTF-8"), GlyphSet::Utf8},
      {"ASCII codeset wins over the name", "ANSI_X3.4-1968",
       localeEnvironment("", "", "en_US.UTF-8"), GlyphSet::Ascii},
      {"Latin-1 codeset", "ISO-8859-1", localeEnvironment("", "", "de_DE"), GlyphSet::Ascii},
      {"uninstalled UTF-8 locale", std::nullopt, localeEnvironment("", "", "en_US.UTF-8"),
       GlyphSet::Utf8},
      {"lower-case utf8", std::nullopt, localeEnvironment("", "", "en_US.utf8"), GlyphSet::Utf8},
      {"macOS LC_CTYPE", std::nullopt, localeEnvironment("", "UTF-8", "en_US"), GlyphSet::Utf8},
      {"LC_ALL first", std::nullopt, localeEnvironment("C", "", "en_US.UTF-8"), GlyphSet::Ascii},
      {"LC_CTYPE before LANG", std::nullopt, localeEnvironment("", "de_DE", "en_US.UTF-8"),
       GlyphSet::Ascii},
      {"nothing set", std::nullopt, localeEnvironment("", "", ""), GlyphSet::Ascii},
      {"Latin-1 name", std::nullopt, localeEnvironment("", "", "de_DE.ISO-8859-1"),
       GlyphSet::Ascii},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(glyphSetFor(c.codeset, c.env), c.expected);
  }
}

}  // namespace
}  // namespace quorvath::terminal
