#include "console/answer_parsers.h"

namespace quorvath::console {

bool textEquals(std::string_view left, std::string_view right) { return left == right; }

TextAnswer parseTextAnswer(std::string_view line) {
  // Provisional: the full grammar lands with line input.
  return TextAnswer{std::string(line), Refusal::None};
}

}  // namespace quorvath::console
