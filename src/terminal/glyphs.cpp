#include "terminal/glyphs.h"

#include <algorithm>
#include <array>

#include "pc/cp437.h"

namespace quorvath::terminal {

namespace {

// ASCII look-alikes for the codes outside 32-126: box drawing as + - | =, shades and blocks as
// . : #, arrows as < > ^ v, accented letters as their base letter.
constexpr std::string_view asciiControls = " oo****.#o#\?\?\?\?*><|!\?\?-|^v><+-^v";
constexpr std::string_view asciiHigh =
    "CueaaaaceeeiiiAA"       // 8_
    "EaAooouuyOUc\?Y\?f"     // 9_
    "aiounNao\?--\?\?!<>"    // A_
    ".:#|++++++|+++++"       // B_
    "++++-++++++++=++"       // C_
    "+++++++++++#####"       // D_
    "aBGpSsutF\?Od\?fe\?"    // E_
    "=\?><\?\?/~o..\?n2# ";  // F_
static_assert(asciiControls.size() == 32);
static_assert(asciiHigh.size() == 128);

constexpr bool isControl(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c < 0xA0);
}
// Three UTF-8 bytes at most, and none a control character (C1 ones included, which some
// terminals obey in their two-byte UTF-8 form).
static_assert(
    [] {
      for (char32_t c : pc::cp437CodePoints) {
        if (c >= 0x10000 || (c >= 0xD800 && c < 0xE000) || isControl(c)) return false;
      }
      return true;
    }(),
    "every glyph is at most three UTF-8 bytes and none of them a control code");

struct Utf8Glyph {
  char bytes[4] = {};
  std::uint8_t length = 0;
};

constexpr Utf8Glyph encode(char32_t c) {
  Utf8Glyph g;
  if (c < 0x80) {
    g.bytes[0] = static_cast<char>(c);
    g.length = 1;
  } else if (c < 0x800) {
    g.bytes[0] = static_cast<char>(0xC0 | (c >> 6));
    g.bytes[1] = static_cast<char>(0x80 | (c & 0x3F));
    g.length = 2;
  } else {
    g.bytes[0] = static_cast<char>(0xE0 | (c >> 12));
    g.bytes[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    g.bytes[2] = static_cast<char>(0x80 | (c & 0x3F));
    g.length = 3;
  }
  return g;
}

constexpr std::array<Utf8Glyph, 256> utf8Glyphs = [] {
  std::array<Utf8Glyph, 256> table{};
  for (std::size_t code = 0; code < 256; ++code) table[code] = encode(pc::cp437CodePoints[code]);
  return table;
}();

constexpr std::array<char, 256> asciiGlyphs = [] {
  std::array<char, 256> table{};
  for (std::size_t code = 0; code < 256; ++code) {
    if (code < 0x20)
      table[code] = asciiControls[code];
    else if (code < 0x7F)
      table[code] = static_cast<char>(code);
    else if (code == 0x7F)
      table[code] = '?';
    else
      table[code] = asciiHigh[code - 0x80];
  }
  return table;
}();

// ASCII case only: the C library's tolower follows a locale, which may not be the C one here.
constexpr char lowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool containsIgnoringCase(std::string_view text, std::string_view lowerNeedle) {
  const auto sameLetter = [](char fromText, char fromNeedle) {
    return lowerAscii(fromText) == fromNeedle;
  };
  return std::search(text.begin(), text.end(), lowerNeedle.begin(), lowerNeedle.end(),
                     sameLetter) != text.end();
}

bool containsUtf8Name(std::string_view text) {
  return containsIgnoringCase(text, "utf-8") || containsIgnoringCase(text, "utf8");
}

}  // namespace

char asciiStandIn(std::uint8_t code) {
  return asciiGlyphs[code];
}

std::string_view glyph(std::uint8_t code, GlyphSet set) {
  if (set == GlyphSet::Ascii) return {&asciiGlyphs[code], 1};
  const Utf8Glyph& g = utf8Glyphs[code];
  return {g.bytes, g.length};
}

bool isBlankGlyph(std::uint8_t code) {
  return code == 0x00 || code == 0x20 || code == 0xFF;
}

GlyphSet glyphSetFor(std::optional<std::string_view> codeset, const TerminalEnvironment& env) {
  // A locale that is not installed leaves the C library at ASCII even in a UTF-8 terminal (and
  // macOS sends LC_CTYPE=UTF-8, which Linux does not know): the name is the better witness then.
  if (!codeset) return containsUtf8Name(env.characterLocale()) ? GlyphSet::Utf8 : GlyphSet::Ascii;
  return containsUtf8Name(*codeset) ? GlyphSet::Utf8 : GlyphSet::Ascii;
}

}  // namespace quorvath::terminal
