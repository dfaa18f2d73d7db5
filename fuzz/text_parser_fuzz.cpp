// libFuzzer target for the text parser. Any line may come in; the parser must not crash, must
// give the same answer twice, and an accepted text is a piece of the line: whole between quotes,
// or without commas, leading blanks and trailing spaces.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/answer_parsers.h"

namespace {

using quorvath::console::isAnswerBlank;
using quorvath::console::parseTextAnswer;
using quorvath::console::Refusal;
using quorvath::console::TextAnswer;
using quorvath::console::textEquals;

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const TextAnswer answer = parseTextAnswer(line);
  const TextAnswer again = parseTextAnswer(line);
  check(answer.refusal == again.refusal && answer.text == again.text);
  check(answer.refusal == Refusal::None || answer.refusal == Refusal::RedoFromStart);

  if (answer.refusal != Refusal::None) {
    check(answer.text.empty());
    return 0;
  }
  const std::string& text = answer.text;
  check(text.size() <= line.size());
  check(line.find(text) != std::string_view::npos);
  check(textEquals(text, text));
  check(!textEquals(text, text + "x"));

  std::size_t first = 0;
  while (first < line.size() && isAnswerBlank(line[first])) ++first;
  const bool quoted = first < line.size() && line[first] == '"';
  if (quoted) {
    check(text.find('"') == std::string::npos);
  } else {
    check(text.find(',') == std::string::npos);
    check(text.empty() || !isAnswerBlank(text.front()));
    check(text.empty() || text.back() != ' ');
  }
  return 0;
}
