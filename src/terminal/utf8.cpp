/*
 * Decodes one multi-byte character: the lead byte fixes the length and the top bits, and each
 * continuation byte adds six more. Every result carries a length of at least one, so a caller that
 * drops invalid bytes always moves on.
 */
#include "terminal/utf8.h"

namespace quorvath::terminal::decoding {

Utf8 readUtf8(std::span<const std::uint8_t> bytes, std::size_t at) {
  const std::uint8_t lead = bytes[at];
  std::size_t length = 0;
  char32_t value = 0;
  char32_t lowest = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1F;
    lowest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0F;
    lowest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07;
    lowest = 0x10000;
  } else {
    return Utf8{Utf8::State::Invalid, 0, 1};
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (at + i == bytes.size()) return Utf8{Utf8::State::Incomplete, 0, i};
    const std::uint8_t next = bytes[at + i];
    // The offending byte is not counted: E2 82 41 gives length 2, and 41 is read afresh.
    if ((next & 0xC0) != 0x80) return Utf8{Utf8::State::Invalid, 0, i};
    value = (value << 6) | (next & 0x3F);
    // The second byte already settles the range: ED A0 would begin D800, a surrogate, and F4 90
    // would begin 110000.
    if (i == 1 && ((lead == 0xE0 && next < 0xA0) || (lead == 0xED && next >= 0xA0) ||
                   (lead == 0xF0 && next < 0x90) || (lead == 0xF4 && next >= 0x90))) {
      return Utf8{Utf8::State::Invalid, 0, 1};
    }
  }
  if (value < lowest) return Utf8{Utf8::State::Invalid, 0, 1};
  return Utf8{Utf8::State::Complete, value, length};
}

}  // namespace quorvath::terminal::decoding
