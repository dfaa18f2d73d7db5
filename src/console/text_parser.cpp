/*
 * Turns one typed line into a text answer: leading blanks are dropped, then a quoted text or the
 * unquoted rest is taken.
 */
#include "console/answer_parsers.h"

namespace quorvath::console {

bool textEquals(std::string_view left, std::string_view right) {
  return left == right;
}

TextAnswer parseTextAnswer(std::string_view line) {
  std::size_t start = 0;
  while (start < line.size() && isAnswerBlank(line[start])) ++start;
  line.remove_prefix(start);

  if (!line.empty() && line.front() == '"') {
    line.remove_prefix(1);
    const std::size_t close = line.find('"');
    // A quote left open takes the rest of the line, trailing spaces included.
    if (close == std::string_view::npos) return TextAnswer{std::string(line)};
    for (char c : line.substr(close + 1)) {
      if (!isAnswerBlank(c)) return TextAnswer{{}, Refusal::RedoFromStart};
    }
    return TextAnswer{std::string(line.substr(0, close))};
  }

  // A comma would start a second text, and only one is read.
  if (line.find(',') != std::string_view::npos) return TextAnswer{{}, Refusal::RedoFromStart};
  // Trailing spaces go; with nothing left, last is npos and the answer is empty.
  const std::size_t last = line.find_last_not_of(' ');
  return TextAnswer{std::string(line.substr(0, last == std::string_view::npos ? 0 : last + 1))};
}

}  // namespace quorvath::console
