#pragma once
// The texts of numbers: displayForm as the screen shows a value, recordForm as a record file
// stores it. Pure functions of the value; they never read the locale.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quorvath::console {

// A number's text in a fixed buffer: at most 22 characters for a double, 11 for a long, with room
// for the blank that the number operations add behind it.
class NumberText {
 public:
  static constexpr std::size_t capacity = 24;

  // `write` fills the buffer, at most `capacity` characters, and returns the end of its text.
  template <typename Write>
  static NumberText writtenBy(Write write) {
    NumberText text;
    text.length_ = static_cast<std::size_t>(write(text.chars_.data()) - text.chars_.data());
    return text;
  }

  std::string_view view() const { return {chars_.data(), length_}; }
  operator std::string_view() const { return view(); }  // NOLINT(google-explicit-constructor)
  std::size_t size() const { return length_; }
  void push(char c) { chars_[length_++] = c; }

 private:
  std::array<char, capacity> chars_{};
  std::size_t length_ = 0;
};

// Finite values only; what an infinity or a NaN gives is not defined beyond being short text.
NumberText displayForm(double value);
NumberText displayForm(std::int32_t value);
// The display form without the blank that stands in front of a value that is not negative.
NumberText recordForm(double value);

}  // namespace quorvath::console
