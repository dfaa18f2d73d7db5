#include <fast_float/fast_float.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>

#include "console/answer_parsers.h"

namespace quorvath::console {

namespace {

constexpr int keptDigits = 19;
// Far beyond the range of a double, and small enough that sums of exponents cannot overflow.
constexpr std::int64_t exponentCap = 1000000;

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
bool isExponentLetter(char c) {
  return c == 'E' || c == 'e' || c == 'D' || c == 'd';
}
bool isSuffix(char c) {
  return c == '#' || c == '!' || c == '%' || c == '&' || c == '@';
}

const char* skipBlanks(const char* at, const char* end) {
  while (at < end && isAnswerBlank(*at)) ++at;
  return at;
}

// A decimal number as it was written: its first 19 significant digits, which spell the value
// times 10 to `scale`, and how it was written, for the type suffixes.
struct Decimal {
  // The digits, and room behind them to make them the normalized text "<digits>e<scale>".
  char text[keptDigits + 24];
  int count = 0;
  bool truncated = false;  // significant digits past the 19th were taken as zeros
  bool negative = false;
  bool point = false;
  bool exponentWritten = false;
  int fractionDigits = 0;
  std::int64_t scale = 0;
};

std::uint64_t significandOf(const Decimal& number) {
  std::uint64_t significand = 0;
  for (int i = 0; i < number.count; ++i) {
    significand = significand * 10 + static_cast<unsigned>(number.text[i] - '0');
  }
  return significand;
}

// One digit of a run. Leading zeros set only the scale; past the 19th significant digit a digit
// counts only for the scale, as a zero.
void takeDigit(char digit, bool inFraction, Decimal& number) {
  if (inFraction) ++number.fractionDigits;
  if (number.count < keptDigits) {
    if (number.count != 0 || digit != '0') number.text[number.count++] = digit;
    if (inFraction) --number.scale;
  } else {
    number.truncated = true;
    if (!inFraction) ++number.scale;
  }
}

// A run of digits with blanks among them; returns where it stops.
const char* scanDigits(const char* at, const char* end, bool inFraction, Decimal& number) {
  for (; at < end; ++at) {
    if (isDigit(*at)) {
      takeDigit(*at, inFraction, number);
    } else if (!isAnswerBlank(*at)) {
      break;
    }
  }
  return at;
}

// A decimal number from `at`, blanks passed over anywhere in it and behind it; returns where
// the scan stopped.
const char* scanDecimal(const char* at, const char* end, Decimal& number) {
  if (at < end && (*at == '+' || *at == '-')) number.negative = *at++ == '-';
  at = scanDigits(at, end, false, number);
  if (at < end && *at == '.') {
    number.point = true;
    at = scanDigits(at + 1, end, true, number);
  }
  if (at < end && isExponentLetter(*at)) {
    number.exponentWritten = true;
    at = skipBlanks(at + 1, end);
    bool negativeExponent = false;
    if (at < end && (*at == '+' || *at == '-')) negativeExponent = *at++ == '-';
    std::int64_t exponent = 0;
    for (; at < end; ++at) {
      if (isDigit(*at)) {
        exponent = std::min(exponent * 10 + (*at - '0'), exponentCap);
      } else if (!isAnswerBlank(*at)) {
        break;
      }
    }
    number.scale += negativeExponent ? -exponent : exponent;
  }
  return at;
}

// The nearest double, or false for an overflow. The kept digits and the power of ten go to
// fast_float as one normalized text, such as "1234567e-3". Out of range it reports nothing: past
// the largest double it gives an infinity, the overflow, and below the smallest subnormal a zero,
// which is accepted.
bool convert(Decimal& number, double& value) {
  value = 0;
  if (number.count == 0) return true;
  char* const letter = number.text + number.count;
  *letter = 'e';
  char* const end = std::to_chars(letter + 1, std::end(number.text), number.scale).ptr;
  fast_float::from_chars(number.text, end, value);
  if (std::isinf(value)) {
    value = 0;
    return false;
  }
  if (number.negative) value = -value;
  return true;
}

// Whether 10000 times the value fits a signed 64-bit integer, from the written digits.
bool fitsCurrency(const Decimal& number) {
  if (number.truncated) return false;  // 16 or more digits before the point
  const std::uint64_t limit =
      static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + number.negative;
  std::uint64_t units = significandOf(number);
  for (std::int64_t i = 0; i < number.scale + 4; ++i) {
    if (units > limit / 10) return false;
    units *= 10;
  }
  return units <= limit;
}

bool suffixFits(char suffix, const Decimal& number, double value) {
  const bool whole = !number.point && !number.exponentWritten;
  switch (suffix) {
    case '%':
      return whole && value >= -32768 && value <= 32767;
    case '&':
      return whole && value >= -2147483648.0 && value <= 2147483647.0;
    case '@':
      return !number.exponentWritten && number.fractionDigits <= 4 && fitsCurrency(number);
    default:
      return true;
  }
}

int patternDigit(char c, int bitsPerDigit) {
  int digit = 16;
  if (isDigit(c)) {
    digit = c - '0';
  } else if (c >= 'A' && c <= 'F') {
    digit = c - 'A' + 10;
  } else if (c >= 'a' && c <= 'f') {
    digit = c - 'a' + 10;
  }
  return digit < (1 << bitsPerDigit) ? digit : -1;
}

NumberAnswer endOfLine(const char* at, const char* end, double value) {
  if (skipBlanks(at, end) != end) return NumberAnswer{0, Refusal::RedoFromStart};
  return NumberAnswer{value + 0.0, Refusal::None};  // + 0.0: no negative zero
}

NumberAnswer parsePattern(const char* at, const char* end) {
  int bitsPerDigit = 3;
  if (at < end && (*at == 'H' || *at == 'h')) {
    bitsPerDigit = 4;
    ++at;
  } else if (at < end && (*at == 'O' || *at == 'o')) {
    ++at;
  }
  bool negative = false;
  if (at < end && (*at == '+' || *at == '-')) negative = *at++ == '-';

  // A digit that would need a 33rd bit is not taken.
  const std::uint32_t roomForDigit = std::numeric_limits<std::uint32_t>::max() >> bitsPerDigit;
  std::uint32_t pattern = 0;
  for (; at < end && pattern <= roomForDigit; ++at) {
    const int digit = patternDigit(*at, bitsPerDigit);
    if (digit < 0) break;
    pattern = pattern << bitsPerDigit | static_cast<std::uint32_t>(digit);
  }

  const bool fits16 = pattern <= 0xFFFF;
  char suffix = 0;
  if (at < end && isSuffix(*at)) suffix = *at++;
  if (suffix == '%' && !fits16) return NumberAnswer{0, Refusal::TypeMismatch};
  // For "&" the pattern counts as unsigned, so one with its 32nd bit set is out of range.
  if (suffix == '&' && pattern > 0x7FFFFFFF) return NumberAnswer{0, Refusal::TypeMismatch};
  double value = fits16 && suffix != '&' ? static_cast<std::int16_t>(pattern)
                                         : static_cast<std::int32_t>(pattern);
  if (negative) value = -value;
  return endOfLine(at, end, value);
}

}  // namespace

NumberAnswer parseNumberAnswer(std::string_view line) {
  const char* const end = line.data() + line.size();
  const char* at = skipBlanks(line.data(), end);
  if (at < end && *at == '&') return parsePattern(at + 1, end);

  Decimal number;
  at = scanDecimal(at, end, number);
  double value = 0;
  if (!convert(number, value)) return NumberAnswer{0, Refusal::Overflow};
  if (at < end && isSuffix(*at)) {
    if (!suffixFits(*at, number, value)) return NumberAnswer{0, Refusal::TypeMismatch};
    ++at;
  }
  return endOfLine(at, end, value);
}

}  // namespace quorvath::console
