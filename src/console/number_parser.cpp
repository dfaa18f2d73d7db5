#include <algorithm>
#include <charconv>
#include <cstdint>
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
  char digits[keptDigits];
  int count = 0;
  bool truncated = false;  // significant digits past the 19th were taken as zeros
  bool negative = false;
  bool point = false;
  bool exponentWritten = false;
  int fractionDigits = 0;
  std::int64_t scale = 0;

  void addDigit(char c, bool inFraction) {
    if (inFraction) ++fractionDigits;
    if (count == 0 && c == '0') {
      if (inFraction) --scale;
    } else if (count < keptDigits) {
      digits[count++] = c;
      if (inFraction) --scale;
    } else {
      truncated = true;
      if (!inFraction) ++scale;
    }
  }
};

enum class Phase : std::uint8_t { Start, Whole, Fraction, ExponentStart, ExponentDigits };

// Scans a decimal number from `at`, passing over blanks anywhere in it and behind it; returns
// where the scan stopped.
const char* scanDecimal(const char* at, const char* end, Decimal& number) {
  Phase phase = Phase::Start;
  bool negativeExponent = false;
  std::int64_t exponent = 0;
  for (; at < end; ++at) {
    const char c = *at;
    if (isAnswerBlank(c)) continue;
    if (isDigit(c)) {
      if (phase == Phase::Start || phase == Phase::Whole) {
        phase = Phase::Whole;
        number.addDigit(c, false);
      } else if (phase == Phase::Fraction) {
        number.addDigit(c, true);
      } else {
        phase = Phase::ExponentDigits;
        exponent = std::min(exponent * 10 + (c - '0'), exponentCap);
      }
    } else if ((c == '+' || c == '-') && phase == Phase::Start) {
      number.negative = c == '-';
      phase = Phase::Whole;
    } else if ((c == '+' || c == '-') && phase == Phase::ExponentStart) {
      negativeExponent = c == '-';
      phase = Phase::ExponentDigits;
    } else if (c == '.' && (phase == Phase::Start || phase == Phase::Whole)) {
      number.point = true;
      phase = Phase::Fraction;
    } else if (isExponentLetter(c) && phase <= Phase::Fraction) {
      number.exponentWritten = true;
      phase = Phase::ExponentStart;
    } else {
      break;
    }
  }
  number.scale += negativeExponent ? -exponent : exponent;
  return at;
}

// The nearest double, or an overflow. The kept digits and the power of ten go to from_chars as
// one normalized text, such as "1234567e-3".
bool convert(const Decimal& number, double& value) {
  value = 0;
  if (number.count == 0) return true;
  char text[keptDigits + 24];
  char* out = std::copy(number.digits, number.digits + number.count, text);
  *out++ = 'e';
  out = std::to_chars(out, text + sizeof text, number.scale).ptr;
  const auto [stop, error] = std::from_chars(text, out, value);
  if (error == std::errc::result_out_of_range) {
    // Out of range either way; the place of the first digit tells which way.
    value = 0;
    return number.count + number.scale <= 0;
  }
  if (number.negative) value = -value;
  return true;
}

// Whether 10000 times the value fits a signed 64-bit integer, from the written digits.
bool fitsCurrency(const Decimal& number) {
  if (number.truncated) return false;  // 16 or more digits before the point
  const std::uint64_t limit =
      static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + number.negative;
  std::uint64_t units = 0;
  for (int i = 0; i < number.count; ++i) {
    units = units * 10 + static_cast<unsigned>(number.digits[i] - '0');
  }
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
