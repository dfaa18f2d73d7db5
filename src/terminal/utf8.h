#pragma once
// UTF-8 as a terminal sends typed text, one character at a time. Part of the key decoder.

#include <cstddef>
#include <cstdint>
#include <span>

namespace quorvath::terminal::decoding {

struct Utf8 {
  enum class State : std::uint8_t { Complete, Incomplete, Invalid } state;
  char32_t codePoint = 0;
  std::size_t length = 0;  // the bytes read: the character's, or those to drop when invalid
};

// The character whose first byte is bytes[at] (not ASCII). Overlong forms, surrogates and values
// past U+10FFFF are invalid, and are found so as soon as their bytes show it.
Utf8 readUtf8(std::span<const std::uint8_t> bytes, std::size_t at);

}  // namespace quorvath::terminal::decoding
