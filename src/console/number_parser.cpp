#include <charconv>

#include "console/answer_parsers.h"

namespace quorvath::console {

// Provisional: the full grammar lands with line input.
NumberAnswer parseNumberAnswer(std::string_view line) {
  double value = 0;
  if (line.empty()) return NumberAnswer{0, Refusal::None};
  const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
  if (error != std::errc() || end != line.data() + line.size()) {
    return NumberAnswer{0, Refusal::RedoFromStart};
  }
  return NumberAnswer{value, Refusal::None};
}

}  // namespace quorvath::console
