#pragma once
// The texts of numbers: displayForm as the screen shows a value, recordForm as a record file
// stores it. Pure functions of the value; they never read the locale.

#include <array>
#include <cstdint>
#include <string_view>

namespace quorvath::console {

// A number's text in a fixed buffer: at most 22 characters for a double, 11 for a long.
class NumberText {
 public:
  static constexpr std::size_t capacity = 24;
  std::string_view view() const { return {chars_.data(), length_}; }
  operator std::string_view() const { return view(); }  // NOLINT(google-explicit-constructor)
  void push(char c) { chars_[length_++] = c; }

 private:
  std::array<char, capacity> chars_{};
  std::size_t length_ = 0;
};

NumberText displayForm(double value);
NumberText displayForm(std::int32_t value);
NumberText recordForm(double value);

}  // namespace quorvath::console
