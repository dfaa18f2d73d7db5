#pragma once
// Reading an accepted input line as one answer: a number, or a short text.

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvath::console {

// Why a line was refused; every refusal ends with "Redo from start".
enum class Refusal : std::uint8_t { None, RedoFromStart, Overflow, TypeMismatch };

struct NumberAnswer {
  double value = 0;
  Refusal refusal = Refusal::None;
};

struct TextAnswer {
  std::string text;
  Refusal refusal = Refusal::None;
};

NumberAnswer parseNumberAnswer(std::string_view line);
TextAnswer parseTextAnswer(std::string_view line);

// Same length, same code at every place: no case folding, no trimming.
bool textEquals(std::string_view left, std::string_view right);

}  // namespace quorvath::console
