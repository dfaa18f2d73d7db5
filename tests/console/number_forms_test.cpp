// The texts of numbers: the sign position, the two-step rounding to 15 digits, the choice of
// fixed or "D" notation, long integers; and a differential check of the double forms against an
// oracle built on the C library's correctly rounded "%.15e".

#include "console/number_forms.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace quorvath::console {
namespace {

// Checks the text that displayForm and recordForm give for a number against three sources: tables
// written by hand, std::to_string for 32-bit integers, and oracleForm for doubles.
// differentialValues collects over a million doubles, weighted towards those that are hard to
// round, and the last test runs both forms and the oracle on each of them. The locale test changes
// process-wide state and must put it back, since the oracle comparison refuses to run without a
// decimal point.
std::string text(const NumberText& number) {
  return std::string(number.view());
}

// The two texts differ only in the sign position: display keeps a blank there for a number that is
// not negative, record drops it.
struct FormCase {
  const char* name;
  double value;
  const char* display;
  const char* record;
};

// Rounding goes first to 16 digits, then half up to 15. So 0.12345678901234548 becomes
// 1234567890123455 and then 123456789012346, although the value itself lies below the half-way
// point.
TEST(NumberForms, DoubleEdgeCases) {
  const FormCase cases[] = {
      {"zero", 0.0, " 0", "0"},
      {"negative zero", -0.0, " 0", "0"},
      {"7", 7, " 7", "7"},
      {"160", 160, " 160", "160"},
      {"-10", -10, "-10", "-10"},
      {"2.5", 2.5, " 2.5", "2.5"},
      {"0.5", 0.5, " .5", ".5"},
      {"-0.5", -0.5, "-.5", "-.5"},
      {"0.05", 0.05, " .05", ".05"},
      {"1.1 times 2", 1.1 * 2, " 2.2", "2.2"},
      {"0.1 plus 0.2", 0.1 + 0.2, " .3", ".3"},
      {"1 divided by 3", 1.0 / 3, " .333333333333333", ".333333333333333"},
      {"2 divided by 3", 2.0 / 3, " .666666666666667", ".666666666666667"},
      {"12345.678", 12345.678, " 12345.678", "12345.678"},
      {"15 nines", 999999999999999, " 999999999999999", "999999999999999"},
      {"10 to the 15th", 1e15, " 1D+15", "1D+15"},
      {"16 digits", 1234567890123456, " 1.23456789012346D+15", "1.23456789012346D+15"},
      {"1E20", 1e20, " 1D+20", "1D+20"},
      {"-1.5E20", -1.5e20, "-1.5D+20", "-1.5D+20"},
      {"1E100", 1e100, " 1D+100", "1D+100"},
      {"0.000025", 0.000025, " .000025", ".000025"},
      {"1E-15", 1e-15, " .000000000000001", ".000000000000001"},
      {"1E-16", 1e-16, " 1D-16", "1D-16"},
      {"0.0123456789012345", 0.0123456789012345, " 1.23456789012345D-02", "1.23456789012345D-02"},
      {"the largest double", std::numeric_limits<double>::max(), " 1.79769313486232D+308",
       "1.79769313486232D+308"},
      // Rounding at the 15th digit.
      {"a 16th digit 5 rounds up, not to even", 100000000000000.5, " 100000000000001",
       "100000000000001"},
      {"the digit string, not the magnitude, decides", 0.12345678901234548, " .123456789012346",
       ".123456789012346"},
      {"the largest double below 1", 0.9999999999999999, " 1", "1"},
      {"a carry into a new decade", 99999999999999.95, " 100000000000000", "100000000000000"},
      {"the smallest double above 1", 1.0000000000000002, " 1", "1"},
      // Around the edges of the fixed notation, and the exponent's digits.
      {"15 digits before the point with a fraction dropped", 123456789012345.4, " 123456789012345",
       "123456789012345"},
      {"a last digit 15 places after the point", 0.123456789012345, " .123456789012345",
       ".123456789012345"},
      {"a last digit 16 places after the point", 0.0000000000000012, " 1.2D-15", "1.2D-15"},
      {"a small negative exponent", -0.0000000000000001, "-1D-16", "-1D-16"},
      {"an exponent of 99", 1.25e99, " 1.25D+99", "1.25D+99"},
      {"an exponent of -100", 1e-100, " 1D-100", "1D-100"},
      {"the smallest subnormal", std::numeric_limits<double>::denorm_min(),
       " 4.94065645841247D-324", "4.94065645841247D-324"},
      {"the smallest normal", std::numeric_limits<double>::min(), " 2.2250738585072D-308",
       "2.2250738585072D-308"},
      {"the most negative double", std::numeric_limits<double>::lowest(), "-1.79769313486232D+308",
       "-1.79769313486232D+308"},
      {"the widest text", -1.23456789012345e-100, "-1.23456789012345D-100",
       "-1.23456789012345D-100"},
  };
  for (const FormCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(text(displayForm(c.value)), c.display);
    EXPECT_EQ(text(recordForm(c.value)), c.record);
  }
}

// The least value has no positive counterpart in 32 bits, so a form that negated it in that type
// before writing the digits would overflow.
TEST(NumberForms, LongIntegers) {
  const struct {
    std::int32_t value;
    const char* display;
  } cases[] = {
      {0, " 0"},
      {5, " 5"},
      {-3, "-3"},
      {2147483647, " 2147483647"},
      {-2147483647 - 1, "-2147483648"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.display);
    EXPECT_EQ(text(displayForm(c.value)), c.display);
  }
}

TEST(NumberForms, LongIntegersAgreeWithPlainDecimal) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 100000; ++i) {
    // Keeps the low 32 bits of the random number, so negative values come up about as often as the
    // others.
    const auto value = static_cast<std::int32_t>(random());
    // std::to_string writes the minus itself; only the blank has to be added.
    const std::string expected =
        (value < 0 ? "" : " ") + std::to_string(static_cast<long long>(value));
    ASSERT_EQ(text(displayForm(value)), expected);
  }
}

TEST(NumberForms, IgnoreTheLocale) {
  // Copied into a string because later setlocale calls may overwrite the storage the returned
  // pointer refers to.
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  bool changed = false;
  // The German and French locales, which write a decimal comma, are tried before C.UTF-8, which
  // has a point.
  for (const char* name : {"de_DE.UTF-8", "de_DE", "fr_FR.UTF-8", "C.UTF-8"}) {
    if (std::setlocale(LC_ALL, name) != nullptr) {
      changed = true;
      break;
    }
  }
  // Both texts are made under the changed locale but compared after it is restored, so neither a
  // skip nor a failure leaves it in force.
  const std::string shown = text(displayForm(2.5));
  const std::string small = text(displayForm(-1.25e-20));
  std::setlocale(LC_ALL, saved.c_str());
  if (!changed) GTEST_SKIP() << "no other locale is installed";
  EXPECT_EQ(shown, " 2.5");
  EXPECT_EQ(small, "-1.25D-20");
}

// The oracle: the C library's "%.15e" gives the nearest 16-digit decimal; the 15-digit rounding
// and the layout are then done on integers, the way the rules are stated.
std::string oracleForm(double value, bool record) {
  // Negative zero also compares equal to 0 and so gets no minus. Zero must leave here: the loop
  // that strips trailing zeros would never end on it.
  if (value == 0) return record ? "0" : " 0";
  std::string sign = std::signbit(value) ? "-" : (record ? "" : " ");
  char printed[64];
  // Without a sign the layout is fixed: the first digit at index 0, the point at 1, fifteen digits
  // at 2 to 16, "e" at 17 and the exponent's sign at 18.
  std::snprintf(printed, sizeof printed, "%.15e", std::fabs(value));
  std::uint64_t sixteen = static_cast<std::uint64_t>(printed[0] - '0');
  for (int i = 2; i < 17; ++i)
    sixteen = sixteen * 10 + static_cast<std::uint64_t>(printed[i] - '0');
  int x = std::atoi(printed + 18);

  std::uint64_t d = (sixteen + 5) / 10;
  // A carry out of the top digit: 99999999999999.95 gives 9999999999999995, which rounds to 10^15,
  // a 16-digit number. It is cut back to 15 digits and the exponent rises from 13 to 14.
  if (d == 1000000000000000) {
    d = 100000000000000;
    ++x;
  }
  int n = 15;
  while (d % 10 == 0) {
    d /= 10;
    --n;
  }
  // The value is now d times 10^e, with n digits in d. For 0.1 + 0.2, d is 3, n is 1 and x is -1,
  // so e is -1.
  const int e = x - (n - 1);
  const std::string digits = std::to_string(d);
  std::string body;
  // Fixed notation needs the last digit at most 15 places after the point and at most 15 digits
  // before it. 1e-15 has e = -15 and stays fixed; 0.0123456789012345 has e = -16, and 1e15 has e +
  // n = 16, so both take the "D" form.
  if (e >= -15 && e + n <= 15) {
    // The point falls after p digits. For 0.05, p is -1 and one zero goes in front, giving ".05";
    // 12345.678 has p = 5 of 8 digits; 160 has d = 16 and e = 1, so one zero is appended.
    const int p = e + n;
    if (p <= 0) {
      body = "." + std::string(static_cast<std::size_t>(-p), '0') + digits;
    } else if (p < n) {
      body = digits.substr(0, static_cast<std::size_t>(p)) + "." +
             digits.substr(static_cast<std::size_t>(p));
    } else {
      body = digits + std::string(static_cast<std::size_t>(e), '0');
    }
  } else {
    body = digits.substr(0, 1);
    if (n > 1) body += "." + digits.substr(1);
    const int magnitude = std::abs(x);
    body += x < 0 ? "D-" : "D+";
    // The exponent has at least two digits, as in "D-02", and three only from 100 on.
    if (magnitude < 10) body += "0";
    body += std::to_string(magnitude);
  }
  return sign + body;
}

double parsed(const std::string& decimal) {
  return std::strtod(decimal.c_str(), nullptr);
}

// Doubles of every kind the forms meet: random bit patterns, short decimals, powers of ten, and
// the doubles at and around the half-way points between 15-digit and between 16-digit decimals.
std::vector<double> differentialValues() {
  std::mt19937_64 random(20240611);
  std::vector<double> values;
  values.reserve(1600000);
  // Drops infinities and NaNs, which random bit patterns and the powers above 1e308 produce.
  const auto keep = [&values](double v) {
    if (std::isfinite(v)) values.push_back(v);
  };

  for (int i = 0; i < 300000; ++i) keep(std::bit_cast<double>(random()));

  std::uniform_int_distribution<int> places(0, 8);
  std::uniform_int_distribution<std::int64_t> whole(-100000000, 100000000);
  std::uniform_real_distribution<double> uniform(0, 1000);
  for (int i = 0; i < 100000; ++i) {
    // For example 12345678 / 10^3 gives 12345.678.
    keep(static_cast<double>(whole(random)) / std::pow(10.0, places(random)));
    keep(static_cast<double>(whole(random) % 100000) / 100);
    keep(uniform(random));
  }

  for (int k = -330; k <= 310; ++k) {
    const double power = parsed("1e" + std::to_string(k));
    double below = power;
    double above = power;
    keep(power);
    // At the ends of the range the power itself is 0 or infinity, yet stepping inwards from it
    // still reaches the smallest subnormals and the largest doubles.
    for (int step = 0; step < 3; ++step) {
      below = std::nextafter(below, 0.0);
      above = std::nextafter(above, std::numeric_limits<double>::infinity());
      keep(below);
      keep(above);
    }
  }

  for (int digits : {15, 16}) {
    std::uniform_int_distribution<std::uint64_t> lead(
        static_cast<std::uint64_t>(std::pow(10.0, digits - 1)),
        static_cast<std::uint64_t>(std::pow(10.0, digits)) - 1);
    // Half of them among the magnitudes that most values shown have.
    std::uniform_int_distribution<int> anyExponent(-324, 308);
    // Reaches past 1e15, so the change from fixed to "D" notation is crossed often.
    std::uniform_int_distribution<int> commonExponent(-7, 16);
    for (int i = 0; i < 100000; ++i) {
      // The exponent is that of the leading digit: 15 digits 123456789012345 with exponent 2 give
      // "1234567890123455e-13", which is 123.4567890123455.
      const int exponent = i % 2 == 0 ? anyExponent(random) : commonExponent(random);
      // A half-way point: the digits, then a 5.
      const double middle =
          parsed(std::to_string(lead(random)) + "5e" + std::to_string(exponent - digits));
      // At the extreme exponents the decimal can overflow to infinity or vanish to zero, and then
      // it is no half-way point.
      if (!std::isfinite(middle) || middle == 0) continue;
      double below = middle;
      double above = middle;
      keep(middle);
      for (int step = 0; step < 2; ++step) {
        below = std::nextafter(below, 0.0);
        above = std::nextafter(above, std::numeric_limits<double>::infinity());
        keep(below);
        keep(above);
      }
    }
  }
  return values;
}

TEST(NumberForms, AgreeWithAnIndependentOracle) {
  ASSERT_STREQ(std::localeconv()->decimal_point, ".") << "the oracle needs the C locale";
  const std::vector<double> values = differentialValues();
  // Keeps the comparison from passing on a nearly empty list.
  ASSERT_GE(values.size(), 1000000u);
  int failures = 0;
  for (double v : values) {
    const std::string expected = oracleForm(v, false);
    const std::string shown = text(displayForm(v));
    if (shown != expected || text(recordForm(v)) != oracleForm(v, true)) {
      char exact[40];
      // 17 significant digits identify a double exactly, so the message is enough to reproduce the
      // failing value.
      std::snprintf(exact, sizeof exact, "%.17g", v);
      ADD_FAILURE() << exact << ": shown " << shown << ", oracle " << expected;
      if (++failures == 20) break;
    }
    // The widest text is a sign, 15 digits with a point, "D", the exponent's sign and three
    // digits: 1 + 16 + 1 + 1 + 3 = 22.
    ASSERT_LE(shown.size(), 22u);
  }
}

}  // namespace
}  // namespace quorvath::console
