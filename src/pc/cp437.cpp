#include "pc/cp437.h"

#include <algorithm>
#include <cstddef>

namespace quorvath::pc {

namespace {

// The codes a character typed beyond ASCII can give: the upper half and the house.
constexpr int firstTypable = 0x7F;
constexpr std::size_t typableCount = 256 - firstTypable;

struct TypedCharacter {
  char32_t codePoint;
  std::uint8_t code;
};

// The typable codes in code point order, for a binary search.
constexpr std::array<TypedCharacter, typableCount> typedCharacters = [] {
  std::array<TypedCharacter, typableCount> table{};
  for (std::size_t i = 0; i < typableCount; ++i) {
    const auto code = static_cast<std::uint8_t>(firstTypable + static_cast<int>(i));
    const TypedCharacter entry{cp437CodePoints[code], code};
    std::size_t at = i;
    for (; at > 0 && table[at - 1].codePoint > entry.codePoint; --at) table[at] = table[at - 1];
    table[at] = entry;
  }
  return table;
}();

constexpr int codeOfTyped(char32_t codePoint) {
  const auto found = std::lower_bound(
      typedCharacters.begin(), typedCharacters.end(), codePoint,
      [](const TypedCharacter& entry, char32_t wanted) { return entry.codePoint < wanted; });
  if (found == typedCharacters.end() || found->codePoint != codePoint) return -1;
  return found->code;
}

static_assert(
    [] {
      for (std::size_t i = 1; i < typableCount; ++i) {
        if (typedCharacters[i - 1].codePoint == typedCharacters[i].codePoint) return false;
      }
      return true;
    }(),
    "no two typable codes share a code point");
static_assert(
    [] {
      for (int code = firstTypable; code < 256; ++code) {
        if (codeOfTyped(cp437CodePoints[static_cast<std::size_t>(code)]) != code) return false;
      }
      return true;
    }(),
    "the look-up gives back every typable code from its code point");
// ASCII arrives from every host as itself and never reaches the look-up.
static_assert(typedCharacters.front().codePoint >= 0x80,
              "every typable character lies beyond ASCII");

}  // namespace

int cp437ForTyped(char32_t codePoint) {
  return codeOfTyped(codePoint);
}

}  // namespace quorvath::pc
