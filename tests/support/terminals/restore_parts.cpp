/*
 * Counts the sequences that restore a terminal in captured output, and on a mismatch reports the
 * wrong counts together with the bytes in readable form.
 */
#include "support/terminals/restore_parts.h"

#include <cstdio>

namespace quorvath::testing {

// Matches do not overlap: "aa" is found twice in "aaaa". The search steps on by the length of
// part, which must not be empty.
std::size_t occurrences(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos;
       at = text.find(part, at + part.size())) {
    ++count;
  }
  return count;
}

std::string printable(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    // Where char is signed, UTF-8 bytes such as 0xE2 would be negative and get spelled as control
    // bytes.
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 0x1B) {
      out += "\\e";
    } else if (byte < 0x20 || byte == 0x7F) {
      char spelled[8];
      std::snprintf(spelled, sizeof spelled, "\\x%02X", byte);
      out += spelled;
    } else {
      out += c;
    }
  }
  return out;
}

::testing::AssertionResult holdsEachRestorePartOnce(std::string_view bytes, bool keyboardFlags) {
  std::string wrong;
  const auto expectOnce = [&](std::string_view part, std::size_t times) {
    const std::size_t count = occurrences(bytes, part);
    if (count != times) wrong += printable(part) + " " + std::to_string(count) + " times; ";
  };
  for (std::string_view part : restoreParts) expectOnce(part, 1);
  // Without the flags a pop is a failure too, so it is expected zero times.
  expectOnce(keyboardFlagsPopPart, keyboardFlags ? 1 : 0);
  if (wrong.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << wrong << "in " << printable(bytes);
}

}  // namespace quorvath::testing
