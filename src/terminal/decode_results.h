#pragma once
// The key decoder's answers, as each of its parts (the legacy sequences, the coded keys, typed
// text) gives them, and the limits they share.

#include <cstddef>
#include <cstdint>

#include "console/key.h"
#include "terminal/key_decoder.h"

namespace quorvath::terminal::decoding {

inline constexpr std::uint8_t esc = 0x1B;
// Longer than any key sequence; a run of parameter bytes past it is noise, not a key.
inline constexpr std::size_t longestSequence = 64;

inline Decoded keyOf(console::Key key, std::size_t length) {
  return Decoded{DecodeOutcome::Key, key, length};
}
inline Decoded character(std::uint8_t code, std::size_t length) {
  return keyOf(console::Key::character(code), length);
}
inline Decoded extended(console::ExtendedKey key, std::size_t length) {
  return keyOf(console::Key::extended(key), length);
}
inline Decoded other(std::size_t length) {
  return extended(console::ExtendedKey::Other, length);
}
inline Decoded ignored(std::size_t length) {
  return Decoded{DecodeOutcome::Ignored, console::Key::extended(console::ExtendedKey::Other),
                 length};
}
inline Decoded needMore() {
  return Decoded{};
}
// Cut at a fixed place, so that the same bytes give the same keys however they arrive.
inline Decoded tooLong(std::size_t start) {
  return ignored(start + longestSequence + 1);
}

}  // namespace quorvath::terminal::decoding
