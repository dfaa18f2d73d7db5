#pragma once
// Reading an accepted input line as one answer: a number, or a short text.

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvath::console {

// Why a line was refused; every refusal ends with "Redo from start".
enum class Refusal : std::uint8_t { None, RedoFromStart, Overflow, TypeMismatch };

// A refused answer carries the value 0 and the empty text.
struct NumberAnswer {
  double value = 0;
  Refusal refusal = Refusal::None;
};

struct TextAnswer {
  std::string text;
  Refusal refusal = Refusal::None;
};

// One number: decimal (blanks inside it ignored, at most 19 significant digits, the nearest
// double), or a hexadecimal or octal pattern after "&"; a type suffix may follow.
NumberAnswer parseNumberAnswer(std::string_view line);
// One text: quoted, or up to the end of the line with its trailing spaces dropped.
TextAnswer parseTextAnswer(std::string_view line);

// Same length, same code at every place: no case folding, no trimming.
bool textEquals(std::string_view left, std::string_view right);

// The blanks that answers may carry around and, in decimal numbers, inside them.
constexpr bool isAnswerBlank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace quorvath::console
