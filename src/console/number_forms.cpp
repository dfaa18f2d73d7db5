#include "console/number_forms.h"

#include <charconv>

namespace quorvath::console {

// Provisional: the two-step rounding lands with the number texts.
NumberText displayForm(double value) {
  NumberText text;
  char digits[32];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  if (value >= 0) text.push(' ');
  for (char* c = digits; c < end; ++c) text.push(*c);
  return text;
}

NumberText displayForm(std::int32_t value) {
  NumberText text;
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  if (value >= 0) text.push(' ');
  for (char* c = digits; c < end; ++c) text.push(*c);
  return text;
}

NumberText recordForm(double value) {
  const NumberText shown = displayForm(value);
  NumberText text;
  std::string_view view = shown.view();
  if (!view.empty() && view.front() == ' ') view.remove_prefix(1);
  for (char c : view) text.push(c);
  return text;
}

}  // namespace quorvath::console
