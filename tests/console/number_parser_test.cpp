// Reading a line as one number: decimal numbers with blanks inside them, hexadecimal and octal
// patterns, the type suffixes, overflow and underflow; and differential checks against the C
// library's strtod: of decimal lines on the same 19 significant digits, and of significands at
// every power of ten, at the edges of the range and beside the half-way points between doubles.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "console/answer_parsers.h"

namespace quorvath::console {
namespace {

struct Accepted {
  const char* line;
  double value;
};

// Requires both an accepted line and the exact double, so a result that is off by one in the last
// place fails.
void expectAccepted(const Accepted& c) {
  SCOPED_TRACE(std::string("line \"") + c.line + "\"");
  const NumberAnswer answer = parseNumberAnswer(c.line);
  EXPECT_EQ(answer.refusal, Refusal::None);
  // The bits are compared because == treats -0.0 and 0.0 as equal. A case such as "-0" expects the
  // positive zero, and only this comparison can tell.
  EXPECT_EQ(std::bit_cast<std::uint64_t>(answer.value), std::bit_cast<std::uint64_t>(c.value))
      << "got " << answer.value << ", expected " << c.value;
}

// Blanks and tabs may stand anywhere, even inside the digits or the exponent, and D works like E.
// An exponent letter without digits, with or without a sign, counts as an exponent of zero: "2E-"
// is 2.
TEST(NumberParser, AcceptsDecimalNumbers) {
  const Accepted cases[] = {
      {"42", 42},       {"", 0},
      {"-7.25", -7.25}, {".5", 0.5},
      {"2.5E3", 2500},  {"2.5d+3", 2500},
      {"1 000", 1000},  {"12 34", 1234},
      {"1.5E", 1.5},    {"  42  ", 42},
      {"\t42\t", 42},   {"+5", 5},
      {"- 5", -5},      {"1 . 5", 1.5},
      {"1\t000", 1000}, {"1 E 3", 1000},
      {"1E - 2", 0.01}, {"1e+2", 100},
      {"1D2", 100},     {"3.", 3},
      {"007", 7},       {"0.000000000000000000000123", 1.23e-22},
      {"2E-", 2},       {"1E+", 1},
  };
  for (const Accepted& c : cases) expectAccepted(c);
}

// Without a nonzero digit the result is positive zero whatever the sign, and the exponent has no
// effect: "0E999999999999999" is zero, not an overflow.
TEST(NumberParser, NoDigitButZerosGivesZero) {
  const Accepted cases[] = {
      {"-", 0},   {"+", 0},     {".", 0},
      {"-0", 0},  {"E5", 0},    {"-E5", 0},
      {"   ", 0}, {"0.000", 0}, {"0E999999999999999", 0},
      {"-.E", 0},
  };
  for (const Accepted& c : cases) expectAccepted(c);
}

// Values beyond the largest double are still accepted while they round down to it, as
// 1.7976931348623158E308 does. At the low end half of the smallest subnormal, about 2.47E-324,
// decides: 3E-324 rounds up to it and 2E-324 falls to zero. The digits and the exponent count
// together, so 1 with 26 zeros and E282 is 1E308, within range.
TEST(NumberParser, RangeOfADouble) {
  const Accepted cases[] = {
      {"1E308", 1e308},
      {"1.7976931348623157E308", std::numeric_limits<double>::max()},
      {"-1.7976931348623157E308", -std::numeric_limits<double>::max()},
      {"1.7976931348623158E308", std::numeric_limits<double>::max()},
      {"1E-400", 0},
      {"-1E-400", 0},
      {"1E-99999999999999999999999", 0},
      {"2.2250738585072014E-308", std::numeric_limits<double>::min()},
      {"4.9406564584124654E-324", std::numeric_limits<double>::denorm_min()},
      {"3E-324", std::numeric_limits<double>::denorm_min()},
      {"2E-324", 0},
      {"0.0000000001E-320", 0},
      {"100000000000000000000000000E282", 1e308},
  };
  for (const Accepted& c : cases) expectAccepted(c);
}

// Counting starts at the first nonzero digit, and digits past the nineteenth are cut off, not
// rounded, while the magnitude stays: 12345678901234567891 becomes 12345678901234567890. In
// 9007199254740993.001 the final 1 is the nineteenth digit, so it still counts and lifts the value
// above the tie.
TEST(NumberParser, OnlyNineteenSignificantDigitsCount) {
  const Accepted cases[] = {
      // The 20th digit would lift this above the tie between two doubles; dropped, the tie
      // goes to the even neighbour.
      {"9007199254740993.000001", 9007199254740992.0},
      {"9007199254740993.001", 9007199254740994.0},
      {"12345678901234567891", 12345678901234567890.0},
      {"1234567890123456789999", 1234567890123456789000.0},
      {"0.000012345678901234567899", 0.000012345678901234567800},
      {"000000000000000000000000001", 1},
      {"12345678 90123456 789", 1234567890123456789.0},
      {"1234567890123456789.5", 1234567890123456789.0},
      {".12345678901234567891", 0.1234567890123456789},
  };
  for (const Accepted& c : cases) expectAccepted(c);
}

// Without a "&" at the end, a pattern up to FFFF is read as a signed 16-bit number and a larger
// one as signed 32-bit: &H8000 is -32768, &H10000 is 65536 and &HFFFFFFFF is -1. A closing "&"
// turns &HFFFF into 65535. Leading zeros don't widen the pattern, a plain "&" before digits means
// octal, and a sign may follow the prefix.
TEST(NumberParser, AcceptsHexadecimalAndOctalPatterns) {
  const Accepted cases[] = {
      {"&H1F", 31},
      {"&h1f", 31},
      {"&HFFFF", -1},
      {"&HFFFF&", 65535},
      {"&H10000", 65536},
      {"&H8000", -32768},
      {"&H7FFF", 32767},
      {"&HFFFFFFFF", -1},
      {"&H7FFFFFFF&", 2147483647},
      {"&O17777777777&", 2147483647},
      {"&H80000000", -2147483648.0},
      {"&H00000000FFFFFFFF", -1},
      {"&O17", 15},
      {"&o17", 15},
      {"&17", 15},
      {"&O37777777777", -1},
      {"&", 0},
      {"&H", 0},
      {"&O", 0},
      {"&H-1", -1},
      {"&H+10", 16},
      {"&-17", -15},
      {"  &H1F  ", 31},
      {"&H1F#", 31},
      {"&H1F!", 31},
      {"&H1F@", 31},
      {"&HFFFF%", -1},
      {"&HFFFF#", -1},
      {"&&", 0},
  };
  for (const Accepted& c : cases) expectAccepted(c);
}

// "%" holds the 16-bit range and "&" the 32-bit range, both ends included. "@" allows four
// decimals and the range of a 64-bit integer divided by 10000, hence the limit
// 922337203685477.5807. "!" does not narrow the value: 1E300 passes unchanged.
TEST(NumberParser, TypeSuffixes) {
  const Accepted cases[] = {
      {"7%", 7},
      {"7 #", 7},
      {"7!", 7},
      {"7 %", 7},
      {"7% ", 7},
      {"2.5#", 2.5},
      {"1E300!", 1e300},
      {"32767%", 32767},
      {"-32768%", -32768},
      {"2147483647&", 2147483647},
      {"-2147483648&", -2147483648.0},
      {"1 000%", 1000},
      {"1.2345@", 1.2345},
      {"922337203685477.5807@", 922337203685477.5807},
      {"-922337203685477.5808@", -922337203685477.5808},
      {"922337203685477@", 922337203685477},
      {"0.0000@", 0},
  };
  for (const Accepted& c : cases) expectAccepted(c);
}

struct Refused {
  const char* line;
  Refusal refusal;
};

// When a line has several faults, the order of the checks shows in the refusal. Overflow comes
// before anything behind the number, so "1E309," is Overflow; a suffix that does not fit comes
// before the text after it, so "7.5% x" is TypeMismatch while "7% x" is RedoFromStart. An integer
// suffix also refuses a point or an exponent when the value is whole, as in "5.%" and "1E2%".
// Patterns allow no blank before the suffix, unlike decimal numbers.
TEST(NumberParser, RefusesLines) {
  const Refused cases[] = {
      {"1,000", Refusal::RedoFromStart},
      {"12abc", Refusal::RedoFromStart},
      {"five", Refusal::RedoFromStart},
      {"5-", Refusal::RedoFromStart},
      {"--5", Refusal::RedoFromStart},
      {"1.2.3", Refusal::RedoFromStart},
      {"5E5E", Refusal::RedoFromStart},
      {"5E+-3", Refusal::RedoFromStart},
      {"7%%", Refusal::RedoFromStart},
      {"7% x", Refusal::RedoFromStart},
      {"\"5\"", Refusal::RedoFromStart},
      {"1E309", Refusal::Overflow},
      {"1.8E308", Refusal::Overflow},
      {"-1E309", Refusal::Overflow},
      {"1E99999999999999999999", Refusal::Overflow},
      {"1.7976931348623159E308", Refusal::Overflow},
      {"1E309%", Refusal::Overflow},
      {"1E309,", Refusal::Overflow},
      {"7.5%", Refusal::TypeMismatch},
      {"32768%", Refusal::TypeMismatch},
      {"-32769%", Refusal::TypeMismatch},
      {"1E2%", Refusal::TypeMismatch},
      {"5.%", Refusal::TypeMismatch},
      {"E5%", Refusal::TypeMismatch},
      {"1.0&", Refusal::TypeMismatch},
      {"2147483648&", Refusal::TypeMismatch},
      {"-2147483649&", Refusal::TypeMismatch},
      {"1.23456@", Refusal::TypeMismatch},
      {"1.00000@", Refusal::TypeMismatch},
      {"1E2@", Refusal::TypeMismatch},
      {"922337203685477.5808@", Refusal::TypeMismatch},
      {"12345678901234567890@", Refusal::TypeMismatch},
      {"7.5% x", Refusal::TypeMismatch},
      {"&H123456789", Refusal::RedoFromStart},
      {"&O40000000000", Refusal::RedoFromStart},
      {"&H10000%", Refusal::TypeMismatch},
      // With "&" the pattern is taken as unsigned: past 2147483647 it does not fit.
      {"&H80000000&", Refusal::TypeMismatch},
      {"&HFFFFFFFF&", Refusal::TypeMismatch},
      {"&O20000000000&", Refusal::TypeMismatch},
      {"&H1F %", Refusal::RedoFromStart},
      {"&H 1F", Refusal::RedoFromStart},
      {"& 17", Refusal::RedoFromStart},
      {"&O8", Refusal::RedoFromStart},
      {"&18", Refusal::RedoFromStart},
      {"&H1G", Refusal::RedoFromStart},
      {"&H1F,", Refusal::RedoFromStart},
      {"&H--1", Refusal::RedoFromStart},
      {"&H1.5", Refusal::RedoFromStart},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(std::string("line \"") + c.line + "\"");
    const NumberAnswer answer = parseNumberAnswer(c.line);
    EXPECT_EQ(answer.refusal, c.refusal);
    // A refused line must not leak a partly read number, so its value is zero.
    EXPECT_EQ(answer.value, 0);
  }
}

TEST(NumberParser, ReadsOnlyTheLineItIsGiven) {
  const std::string text = "12,3";
  // The view ends before the comma but the memory behind it goes on. A parser that read past the
  // view would meet ",3" and refuse the line instead of returning 12.
  EXPECT_EQ(parseNumberAnswer(std::string_view(text).substr(0, 2)).value, 12);
}

// The oracle: the digits of a line put into "0.<first 19 significant digits>e<place>" by plain
// string work, converted by strtod.
struct Expected {
  double value;
  Refusal refusal;
};

// beforePoint is the power of ten that goes with "0.<digits>". For "0.0123E5" the mantissa is
// "00123" with one digit before the point; dropping two leading zeros makes it -1, the exponent 5
// makes it 4, and the text "0.123e4" gives 1230. The lines must be well formed, since nothing here
// refuses a syntax error.
Expected oracle(const std::string& line) {
  std::string mantissa;
  long long beforePoint = 0;
  bool pointSeen = false;
  bool negative = false;
  std::string exponentDigits;
  bool negativeExponent = false;
  bool inExponent = false;
  for (char c : line) {
    if (c == ' ' || c == '\t') continue;
    if (inExponent) {
      if (c == '-') negativeExponent = true;
      if (c >= '0' && c <= '9') exponentDigits += c;
    } else if (c == '-') {
      negative = true;
    } else if (c == '.') {
      pointSeen = true;
    } else if (c >= '0' && c <= '9') {
      mantissa += c;
      if (!pointSeen) ++beforePoint;
    } else if (c != '+') {
      // Whatever is not a blank, sign, point or digit is taken as the exponent letter, which
      // covers E, e, D and d alike.
      inExponent = true;
    }
  }
  const std::size_t first = mantissa.find_first_not_of('0');
  // Returns before the exponent and the sign are used, so lines of zeros give positive zero.
  if (first == std::string::npos) return {0, Refusal::None};
  beforePoint -= static_cast<long long>(first);
  // substr cuts after nineteen digits without rounding, the same rule the parser is held to.
  const std::string significant = mantissa.substr(first, 19);
  const long long exponent = exponentDigits.empty() ? 0 : std::stoll(exponentDigits);
  const std::string normalized =
      std::string(negative ? "-" : "") + "0." + significant + "e" +
      std::to_string(beforePoint + (negativeExponent ? -exponent : exponent));
  const double value = std::strtod(normalized.c_str(), nullptr);
  // strtod reports a value out of range as infinity; the parser gives zero and a refusal instead.
  if (std::isinf(value)) return {0, Refusal::Overflow};
  return {value, Refusal::None};
}

std::string randomDigits(std::mt19937_64& random, int count) {
  std::string digits;
  for (int i = 0; i < count; ++i) digits += static_cast<char>('0' + random() % 10);
  return digits;
}

// Decimal lines of every shape, blanks sprinkled between their characters.
std::string randomLine(std::mt19937_64& random) {
  std::string number;
  const auto sometimes = [&random](int percent) {
    return static_cast<int>(random() % 100) < percent;
  };
  if (sometimes(30)) number += sometimes(50) ? "-" : "+";
  if (sometimes(20)) number += std::string(random() % 5, '0');
  // Up to 23 digits on either side of the point, so that some lines pass the nineteen that count
  // and others have no digit at all.
  number += randomDigits(random, static_cast<int>(random() % 24));
  if (sometimes(60)) {
    number += '.';
    if (sometimes(20)) number += std::string(random() % 30, '0');
    number += randomDigits(random, static_cast<int>(random() % 24));
  }
  if (sometimes(50)) {
    number += "EeDd"[random() % 4];
    if (sometimes(60)) number += sometimes(50) ? "-" : "+";
    // Up to three digits, or none: exponents to 999 reach overflow as well as underflow.
    number += randomDigits(random, static_cast<int>(random() % 4));
  }
  std::string line(random() % 3, ' ');
  for (char c : number) {
    line += c;
    if (sometimes(5)) line += sometimes(80) ? " " : "\t";
  }
  if (sometimes(20)) line += "  ";
  return line;
}

// A 19-digit decimal next to the point half-way between a double and the next one up.
std::string nearHalfWayLine(std::mt19937_64& random) {
  double value;
  do {
    // The shift clears the sign bit, leaving a nonnegative pattern. The loop drops NaN and
    // infinity, and also the largest double, which has no finite neighbour above it.
    value = std::bit_cast<double>(random() >> 1);
  } while (!std::isfinite(value) || std::isinf(std::nextafter(value, INFINITY)));
  // The middle between two neighbours needs one bit more than a double holds, hence long double.
  const long double middle =
      (static_cast<long double>(value) + std::nextafter(value, INFINITY)) / 2;
  char text[64];
  std::snprintf(text, sizeof text, "%.18Le", middle);
  std::string line = text;
  if (line.size() > 5 && random() % 2) line[4] = line[4] == '9' ? '8' : line[4] + 1;
  return line;
}

TEST(NumberParser, AgreesWithStrtodOnDecimalLines) {
  // A fixed seed gives the same lines on each run, so a failure can be repeated.
  std::mt19937_64 random(1234);
  int failures = 0;
  for (int i = 0; i < 400000 && failures < 20; ++i) {
    const std::string line = i % 4 == 0 ? nearHalfWayLine(random) : randomLine(random);
    const Expected expected = oracle(line);
    const NumberAnswer answer = parseNumberAnswer(line);
    if (answer.refusal != expected.refusal || answer.value != expected.value ||
        std::signbit(answer.value) != std::signbit(expected.value + 0.0)) {
      ++failures;
      ADD_FAILURE() << "line \"" << line << "\": got " << answer.value << ", strtod "
                    << expected.value;
    }
  }
}

// A significand of up to 19 digits times a power of ten, written as "<significand>E<power>": the
// line's answer is strtod's value for the same text, or an overflow where strtod's is infinite.
::testing::AssertionResult agreesWithStrtod(std::uint64_t significand, std::int64_t powerOfTen) {
  const std::string line = std::to_string(significand) + "E" + std::to_string(powerOfTen);
  const double expected = std::strtod(line.c_str(), nullptr);
  const NumberAnswer answer = parseNumberAnswer(line);
  // Where strtod overflows, the refusal and a zero value are both required; elsewhere the bits
  // must match.
  const bool agrees =
      std::isinf(expected)
          ? answer.refusal == Refusal::Overflow && answer.value == 0
          : answer.refusal == Refusal::None && std::bit_cast<std::uint64_t>(answer.value) ==
                                                   std::bit_cast<std::uint64_t>(expected);
  if (agrees) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << line << ": got " << answer.value << " (refusal " << static_cast<int>(answer.refusal)
         << "), strtod " << expected;
}

TEST(NumberParser, SignificandsAtTheEdgesOfRangeAndRoundingAgreeWithStrtod) {
  // The refusal is written out by hand beside the comparison with strtod, so the table itself
  // fixes where the range ends.
  struct Case {
    std::uint64_t significand;
    std::int64_t powerOfTen;
    Refusal refusal;
  };
  constexpr auto value = Refusal::None;
  constexpr auto overflow = Refusal::Overflow;
  const Case cases[] = {
      {1, 0, value},
      {0, 400, value},
      {17976931348623157, 292, value},     // the largest double
      {17976931348623158, 292, value},     // still rounds down to it
      {17976931348623159, 292, overflow},  // past the half-way point to the next power of two
      {18, 307, overflow},
      {1, 309, overflow},
      {9999999999999999999u, 308, overflow},
      {22250738585072014, -324, value},  // the smallest normal
      {22250738585072009, -324, value},  // the largest subnormal
      {49406564584124654, -340, value},  // the smallest subnormal
      {24703282292062328, -340, value},  // just over half of it
      {24703282292062327, -340, value},  // just under half of it: zero
      {1, -342, value},
      {9999999999999999999u, -343, value},  // below every subnormal: zero
      {9007199254740993, 0, value},         // 2^53 + 1, half-way: ties to even, down
      {9007199254740995, 0, value},         // and up
      {1, 23, value},                       // nearly half-way
      {123456789012345678, -5, value},
      {5, -1, value},
  };
  for (const Case& c : cases) {
    const std::string line = std::to_string(c.significand) + "E" + std::to_string(c.powerOfTen);
    SCOPED_TRACE(line);
    EXPECT_TRUE(agreesWithStrtod(c.significand, c.powerOfTen));
    EXPECT_EQ(parseNumberAnswer(line).refusal, c.refusal);
  }
}

// Random significands of every length at every power of ten in reach, and the decimals nearest
// to the half-way points between neighbouring doubles, where rounding is hardest.
TEST(NumberParser, SignificandsAtEveryPowerOfTenAgreeWithStrtod) {
  std::mt19937_64 random(77);
  int failures = 0;
  constexpr int rounds = 300000;
  for (int i = 0; i < rounds && failures < 10; ++i) {
    std::uint64_t significand = 0;
    std::int64_t powerOfTen = 0;
    if (i % 3 == 0) {
      double below;
      do {
        below = std::bit_cast<double>(random() >> 1);
      } while (!std::isfinite(below) || std::isinf(std::nextafter(below, INFINITY)));
      const long double middle =
          (static_cast<long double>(below) + std::nextafter(below, INFINITY)) / 2;
      // 19 significant digits of the half-way point, one more or less in the last place.
      char text[64];
      // One digit before the point and 18 after it make nineteen, the most the parser takes into
      // account.
      std::snprintf(text, sizeof text, "%.18Le", middle);
      std::string digits;
      for (const char* c = text; *c != 'e'; ++c) {
        if (*c >= '0' && *c <= '9') digits += *c;
      }
      // Nineteen digits are below 10^19, which an unsigned 64-bit integer can hold.
      significand = std::stoull(digits);
      const auto nudge = random() % 3;  // one less, the same, one more
      // nudge is 0, 1 or 2, so subtracting 1 gives the three neighbours.
      significand = significand + nudge - 1;
      // Reading the digits without their point multiplies them by 10^18, so the printed exponent
      // drops by 18: e+20 becomes a power of 2.
      powerOfTen = std::atoi(std::strchr(text, 'e') + 1) - 18;
    } else {
      const int length = 1 + static_cast<int>(random() % 19);
      std::uint64_t limit = 1;
      // At most 10^19, which still fits in 64 bits; one more digit would overflow.
      for (int d = 0; d < length; ++d) limit *= 10;
      // Runs from 1 to limit - 1, so it is never zero and has at most length digits.
      significand = 1 + random() % (limit - 1);
      // Powers from -360 to 339. Even nineteen digits at -360 stay below the smallest subnormal,
      // and a single 1 at 339 overflows, so both ends of the range are passed.
      powerOfTen = static_cast<std::int64_t>(random() % 700) - 360;
    }
    const auto result = agreesWithStrtod(significand, powerOfTen);
    if (!result) {
      // Counted by hand so that the loop can stop after ten reports instead of printing thousands.
      ++failures;
      ADD_FAILURE() << result.message();
    }
  }
}

}  // namespace
}  // namespace quorvath::console
