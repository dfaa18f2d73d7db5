#pragma once
// The grammar of the CSI and SS3 sequences that name keys: their parameters, the modifiers one
// of them carries, and a CSI sequence read through its final byte. Part of the key decoder.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <variant>

#include "pc/keys.h"
#include "terminal/key_decoder.h"

namespace quorvath::terminal::decoding {

// Modifier bits as xterm and the kitty protocol count them in their parameter (the parameter is
// 1 + these). xterm's Meta is kitty's Super; kitty adds Hyper, Meta and the two locks.
inline constexpr int shiftBit = 1;
inline constexpr int altBit = 2;
inline constexpr int ctrlBit = 4;
inline constexpr int superBit = 8;
inline constexpr int hyperBit = 16;
inline constexpr int kittyMetaBit = 32;
inline constexpr int lockBits = 64 | 128;  // Caps Lock, Num Lock

// The modifiers a parameter holds: every one beyond Shift and Ctrl makes a key of its own that
// line input does not know, as Alt does; the locks change nothing.
pc::Modifiers heldOf(int parameter);

struct Parameters {
  static constexpr int most = 4;
  std::array<int, most> values{};  // 0 stands for an empty (default) parameter
  int count = 0;
  // The kitty protocol's event type, the sub-parameter of the modifiers: 1 press, 2 repeat,
  // 3 release; 0 when none is given.
  int event = 0;
  bool onlyDigits = true;  // no ';' or ':'
  bool wellFormed = true;

  int value(int index, int fallback) const {
    return index < count && values[index] > 0 ? values[index] : fallback;
  }
  bool isRelease() const { return event == 3; }
};

// Reads parameter bytes (0x30-0x3F) from `at`; returns the index after them.
std::size_t readParameters(std::span<const std::uint8_t> bytes, std::size_t at, Parameters& out);

constexpr bool isFinalByte(std::uint8_t byte) {
  return byte >= 0x40 && byte <= 0x7E;
}

// A CSI sequence without private marker or intermediates, read through its final byte: the only
// kind that names a key. rxvt's Shift form of a tilde key, CSI n $, has '$' for its final.
struct CsiSequence {
  Parameters parameters;
  std::uint8_t final = 0;
  std::size_t length = 0;
};

// Reads the CSI sequence that starts at bytes[start]; when its bytes cannot name a key (or
// cannot yet), what to do with them instead.
std::variant<Decoded, CsiSequence> scanCsi(std::span<const std::uint8_t> bytes, std::size_t start);

}  // namespace quorvath::terminal::decoding
