#include "console/number_forms.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace quorvath::console {

namespace {

constexpr int shownDigits = 15;
// The widest fixed form: 15 digits before the point, or a last digit 15 places after it.
constexpr int widestFixedPlaces = 15;

// The texts are built through a plain pointer into a local buffer: stores through the pointer
// cannot then alias a length kept in memory, which would hold every character up.
char* putDigits(char* out, const char* digits, int count) {
  return std::copy_n(digits, count, out);
}

char* putZeros(char* out, int count) {
  return std::fill_n(out, count, '0');
}

// `digits` spell the magnitude with the point after the first digit, times 10 to `exponent`.
char* putFixed(char* out, const char* digits, int count, int exponent) {
  const int beforePoint = exponent + 1;
  if (beforePoint <= 0) {
    *out++ = '.';
    out = putZeros(out, -beforePoint);
    return putDigits(out, digits, count);
  }
  if (beforePoint < count) {
    out = putDigits(out, digits, beforePoint);
    *out++ = '.';
    return putDigits(out, digits + beforePoint, count - beforePoint);
  }
  out = putDigits(out, digits, count);
  return putZeros(out, beforePoint - count);
}

char* putExponential(char* out, const char* digits, int count, int exponent) {
  *out++ = digits[0];
  if (count > 1) {
    *out++ = '.';
    out = putDigits(out, digits + 1, count - 1);
  }
  *out++ = 'D';
  *out++ = exponent < 0 ? '-' : '+';
  const int magnitude = exponent < 0 ? -exponent : exponent;
  // The hundreds digit is written always and kept only from 100 on.
  const int hundreds = magnitude >= 100;
  out[0] = static_cast<char>('0' + magnitude / 100);
  out[hundreds] = static_cast<char>('0' + magnitude / 10 % 10);
  out[hundreds + 1] = static_cast<char>('0' + magnitude % 10);
  return out + 2 + hundreds;
}

char* putNonFinite(char* out, double value) {
  const std::string_view text = std::isnan(value) ? "NAN" : "INF";
  return std::copy(text.begin(), text.end(), out);
}

// The decimal of 16 significant digits nearest to a magnitude: d.ddddddddddddddd times 10 to
// `exponent`.
struct SixteenDigits {
  char buffer[32];
  char* digits;
  int exponent;
};

__extension__ using Wide = unsigned __int128;

constexpr int widestExactPower = 21;

constexpr std::array<Wide, widestExactPower + 1> exactPowersOfTen = [] {
  std::array<Wide, widestExactPower + 1> powers{};
  Wide power = 1;
  for (Wide& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}();

constexpr std::uint64_t tenTo15 = 1000000000000000;
constexpr std::uint64_t tenTo16 = 10 * tenTo15;

// The common magnitudes, from 1E-5 to 1E15, in exact integer arithmetic: the significand times
// a power of ten, shifted by the binary exponent and rounded half-even. Several times faster than
// the library's general conversion, which handles the rest.
bool exactSixteenDigits(double magnitude, SixteenDigits& nearest) {
  if (!(magnitude >= 1e-5 && magnitude < 1e15)) return false;
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const int binaryExponent = static_cast<int>(bits >> 52) - 1023;
  const std::uint64_t significand = (bits & ((std::uint64_t{1} << 52) - 1)) | std::uint64_t{1}
                                                                                  << 52;
  const int shift = 52 - binaryExponent;  // magnitude = significand / 2^shift, shift 3 to 69

  // floor(binaryExponent * log10(2)) is the decade or one below it.
  int exponent = (binaryExponent * 78913) >> 18;
  Wide scaled = significand * exactPowersOfTen[static_cast<std::size_t>(15 - exponent)];
  if ((scaled >> shift) >= tenTo16) {
    ++exponent;
    scaled = significand * exactPowersOfTen[static_cast<std::size_t>(15 - exponent)];
  }
  std::uint64_t whole = static_cast<std::uint64_t>(scaled >> shift);
  const Wide rest = scaled & ((Wide{1} << shift) - 1);
  const Wide half = Wide{1} << (shift - 1);
  if (rest > half || (rest == half && (whole & 1) != 0)) ++whole;
  if (whole == tenTo16) {
    whole = tenTo15;
    ++exponent;
  }
  std::to_chars(nearest.buffer, nearest.buffer + sizeof nearest.buffer, whole);
  nearest.digits = nearest.buffer;
  nearest.exponent = exponent;
  return true;
}

// Through the library's correctly rounded conversion, "d.ddddddddddddddde+x".
void librarySixteenDigits(double magnitude, SixteenDigits& nearest) {
  char* const scientific = nearest.buffer;
  const char* const end = std::to_chars(scientific, scientific + sizeof nearest.buffer, magnitude,
                                        std::chars_format::scientific, shownDigits)
                              .ptr;
  // The first digit moves onto the point, so the 16 digits stand together without a copy.
  scientific[1] = scientific[0];
  nearest.digits = scientific + 1;
  // Two or three exponent digits after the sign; read without a loop, whose length would be
  // mispredicted for values of every size.
  const char* const exponentText = scientific + shownDigits + 4;
  const int tens = (exponentText[0] - '0') * 10 + (exponentText[1] - '0');
  const int exponent = end - exponentText == 3 ? tens * 10 + (exponentText[2] - '0') : tens;
  nearest.exponent = exponentText[-1] == '-' ? -exponent : exponent;
}

// The text of a nonzero finite magnitude, rounded in two steps: first to the nearest 16-digit
// decimal, then that digit string half-up to 15 digits. The second step looks only at the
// digit string, so it can round up a magnitude that lies just below a 15-digit half-way point.
char* putMagnitude(char* out, double magnitude) {
  SixteenDigits nearest;
  if (!exactSixteenDigits(magnitude, nearest)) librarySixteenDigits(magnitude, nearest);
  char* const digits = nearest.digits;
  int exponent = nearest.exponent;

  int count = shownDigits;
  // Half-up on the 16th digit; only a 15th digit of 9 carries on.
  digits[shownDigits - 1] =
      static_cast<char>(digits[shownDigits - 1] + (digits[shownDigits] >= '5'));
  if (digits[shownDigits - 1] > '9') {
    int i = shownDigits - 1;
    while (i >= 0 && digits[i] >= '9') --i;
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
  return fixed ? putFixed(out, digits, count, exponent)
               : putExponential(out, digits, count, exponent);
}

char* putDouble(char* out, double value, bool blankBeforeNonNegative) {
  if (value == 0) {
    if (blankBeforeNonNegative) *out++ = ' ';
    *out++ = '0';
  } else {
    const bool negative = std::signbit(value);
    *out = negative ? '-' : ' ';
    out += negative || blankBeforeNonNegative;
    out = std::isfinite(value) ? putMagnitude(out, std::fabs(value)) : putNonFinite(out, value);
  }
  return out;
}

}  // namespace

NumberText displayForm(double value) {
  return NumberText::writtenBy([value](char* out) { return putDouble(out, value, true); });
}

NumberText recordForm(double value) {
  return NumberText::writtenBy([value](char* out) { return putDouble(out, value, false); });
}

NumberText displayForm(std::int32_t value) {
  return NumberText::writtenBy([value](char* out) {
    *out = value < 0 ? '-' : ' ';
    // Through the unsigned magnitude, so -2147483648 needs no wider type.
    std::uint32_t magnitude = static_cast<std::uint32_t>(value);
    if (value < 0) magnitude = 0u - magnitude;
    return std::to_chars(out + 1, out + NumberText::capacity, magnitude).ptr;
  });
}

}  // namespace quorvath::console
