#include "console/number_forms.h"

#include <charconv>
#include <cmath>

namespace quorvath::console {

namespace {

constexpr int shownDigits = 15;
// The widest fixed form: 15 digits before the point, or a last digit 15 places after it.
constexpr int widestFixedPlaces = 15;

void pushDigits(NumberText& text, const char* digits, int count) {
  for (int i = 0; i < count; ++i) text.push(digits[i]);
}

void pushZeros(NumberText& text, int count) {
  for (int i = 0; i < count; ++i) text.push('0');
}

// `digits` spell the magnitude with the point after the first digit, times 10 to `exponent`.
void pushFixed(NumberText& text, const char* digits, int count, int exponent) {
  const int beforePoint = exponent + 1;
  if (beforePoint <= 0) {
    text.push('.');
    pushZeros(text, -beforePoint);
    pushDigits(text, digits, count);
  } else if (beforePoint < count) {
    pushDigits(text, digits, beforePoint);
    text.push('.');
    pushDigits(text, digits + beforePoint, count - beforePoint);
  } else {
    pushDigits(text, digits, count);
    pushZeros(text, beforePoint - count);
  }
}

void pushExponential(NumberText& text, const char* digits, int count, int exponent) {
  text.push(digits[0]);
  if (count > 1) {
    text.push('.');
    pushDigits(text, digits + 1, count - 1);
  }
  text.push('D');
  text.push(exponent < 0 ? '-' : '+');
  const int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude >= 100) text.push(static_cast<char>('0' + magnitude / 100));
  text.push(static_cast<char>('0' + magnitude / 10 % 10));
  text.push(static_cast<char>('0' + magnitude % 10));
}

void pushNonFinite(NumberText& text, double value) {
  for (char c : std::string_view(std::isnan(value) ? "NAN" : "INF")) text.push(c);
}

// The text of a nonzero finite magnitude, rounded in two steps: first to the nearest 16-digit
// decimal, then that digit string half-up to 15 digits. The second step looks only at the
// digit string, so it can round up a magnitude that lies just below a 15-digit half-way point.
void pushMagnitude(NumberText& text, double magnitude) {
  // "d.ddddddddddddddde+x": the 16 digits of the nearest decimal, correctly rounded and free of
  // any locale.
  char scientific[32];
  const char* const end = std::to_chars(scientific, scientific + sizeof scientific, magnitude,
                                        std::chars_format::scientific, shownDigits)
                              .ptr;
  char digits[shownDigits + 1];
  digits[0] = scientific[0];
  for (int i = 1; i <= shownDigits; ++i) digits[i] = scientific[i + 1];
  const char* exponentText = scientific + shownDigits + 3;  // past the 'e'
  const bool negativeExponent = *exponentText++ == '-';
  int exponent = 0;
  for (; exponentText < end; ++exponentText) exponent = exponent * 10 + (*exponentText - '0');
  if (negativeExponent) exponent = -exponent;

  int count = shownDigits;
  if (digits[shownDigits] >= '5') {
    int i = shownDigits - 1;
    while (i >= 0 && digits[i] == '9') --i;
    if (i < 0) {
      // The carry ran through every digit: one decade higher.
      digits[0] = '1';
      count = 1;
      ++exponent;
    } else {
      ++digits[i];
      count = i + 1;
    }
  }
  while (count > 1 && digits[count - 1] == '0') --count;

  const bool fixed = exponent < widestFixedPlaces && exponent - (count - 1) >= -widestFixedPlaces;
  if (fixed) {
    pushFixed(text, digits, count, exponent);
  } else {
    pushExponential(text, digits, count, exponent);
  }
}

void pushDouble(NumberText& text, double value, bool blankBeforeNonNegative) {
  if (value == 0) {
    if (blankBeforeNonNegative) text.push(' ');
    text.push('0');
    return;
  }
  if (std::signbit(value)) {
    text.push('-');
  } else if (blankBeforeNonNegative) {
    text.push(' ');
  }
  if (!std::isfinite(value)) {
    pushNonFinite(text, value);
    return;
  }
  pushMagnitude(text, std::fabs(value));
}

}  // namespace

NumberText displayForm(double value) {
  NumberText text;
  pushDouble(text, value, true);
  return text;
}

NumberText recordForm(double value) {
  NumberText text;
  pushDouble(text, value, false);
  return text;
}

NumberText displayForm(std::int32_t value) {
  NumberText text;
  text.push(value < 0 ? '-' : ' ');
  // Through the unsigned magnitude, so -2147483648 needs no wider type.
  std::uint32_t magnitude = static_cast<std::uint32_t>(value);
  if (value < 0) magnitude = 0u - magnitude;
  char digits[10];
  const char* const end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
  pushDigits(text, digits, static_cast<int>(end - digits));
  return text;
}

}  // namespace quorvath::console
