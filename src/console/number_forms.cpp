#include "console/number_forms.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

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
  char digits[32];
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
// a power of ten, shifted by the binary exponent and rounded half-even. The library's general
// conversion handles the rest; it is slowest on just the short decimals common here, about one
// in twelve of which it can only finish with big-number arithmetic.
bool exactSixteenDigits(double magnitude, SixteenDigits& nearest) {
  if (!(magnitude >= 1e-5 && magnitude < 1e15)) return false;
  // Copied rather than std::bit_cast, which the browser toolchain's library lacks.
  std::uint64_t bits;
  std::memcpy(&bits, &magnitude, sizeof bits);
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
  std::to_chars(nearest.digits, nearest.digits + sizeof nearest.digits, whole);
  nearest.exponent = exponent;
  return true;
}

// {fmt}'s own digit generation, correctly rounded to a given count of digits. Called beneath the
// public format_to, which would lay the digits out as "d.ddde+x" text only for them to be read
// back here: a quarter of the time of a display form outside the exact range.
static_assert(FMT_VERSION / 10000 == 9, "fmt::detail::format_float is called as {fmt} 9 has it");

void librarySixteenDigits(double magnitude, SixteenDigits& nearest) {
  fmt::basic_memory_buffer<char, sizeof nearest.digits> digits;
  // Exponent form with its trailing zeros kept: always 16 digits. Of these fields only the form,
  // binary32 and showpoint are read; the count of digits is the argument before them.
  const int lastExponent = fmt::detail::format_float(magnitude, shownDigits + 1,
                                                     {.precision = 0,
                                                      .format = fmt::detail::float_format::exp,
                                                      .sign = fmt::sign::none,
                                                      .upper = false,
                                                      .locale = false,
                                                      .binary32 = false,
                                                      .showpoint = true},
                                                     digits);
  std::copy_n(digits.data(), shownDigits + 1, nearest.digits);
  nearest.exponent = lastExponent + shownDigits;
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
