#include "console/number_forms.h"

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

// The decimal of 16 significant digits nearest to a magnitude: d.ddddddddddddddd times 10 to
// `exponent`.
struct SixteenDigits {
  char digits[shownDigits + 1];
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
  std::to_chars(nearest.digits, nearest.digits + sizeof nearest.digits, whole);
  nearest.exponent = exponent;
  return true;
}

// Through the library's correctly rounded conversion, "d.ddddddddddddddde+x".
void librarySixteenDigits(double magnitude, SixteenDigits& nearest) {
  char scientific[32];
  const char* const end = std::to_chars(scientific, scientific + sizeof scientific, magnitude,
                                        std::chars_format::scientific, shownDigits)
                              .ptr;
  nearest.digits[0] = scientific[0];
  for (int i = 1; i <= shownDigits; ++i) nearest.digits[i] = scientific[i + 1];
  const char* exponentText = scientific + shownDigits + 3;  // past the 'e'
  const bool negativeExponent = *exponentText++ == '-';
  int exponent = 0;
  for (; exponentText < end; ++exponentText) exponent = exponent * 10 + (*exponentText - '0');
  nearest.exponent = negativeExponent ? -exponent : exponent;
}

// The text of a nonzero finite magnitude, rounded in two steps: first to the nearest 16-digit
// decimal, then that digit string half-up to 15 digits. The second step looks only at the
// digit string, so it can round up a magnitude that lies just below a 15-digit half-way point.
void pushMagnitude(NumberText& text, double magnitude) {
  SixteenDigits nearest;
  if (!exactSixteenDigits(magnitude, nearest)) librarySixteenDigits(magnitude, nearest);
  char* const digits = nearest.digits;
  int exponent = nearest.exponent;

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
