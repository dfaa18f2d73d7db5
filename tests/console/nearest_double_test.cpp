// The wide-product conversion of a decimal to its nearest double, against the C library's
// strtod of the same decimal written out: where it gives a value, that value is strtod's.

#include "console/nearest_double.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace quorvath::console {
namespace {

double strtodOf(std::uint64_t significand, std::int64_t powerOfTen) {
  const std::string text = std::to_string(significand) + "e" + std::to_string(powerOfTen);
  return std::strtod(text.c_str(), nullptr);
}

// Its answer agrees with strtod, or it leaves the case open.
::testing::AssertionResult agreesWithStrtod(std::uint64_t significand, std::int64_t powerOfTen) {
  const Nearest nearest = nearestDouble(significand, powerOfTen);
  const double expected = strtodOf(significand, powerOfTen);
  const bool agrees =
      nearest.outcome == NearestOutcome::Undecided ||
      (nearest.outcome == NearestOutcome::Overflow && std::isinf(expected)) ||
      (nearest.outcome == NearestOutcome::Value &&
       std::bit_cast<std::uint64_t>(nearest.value) == std::bit_cast<std::uint64_t>(expected));
  if (agrees) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << significand << "e" << powerOfTen << ": got " << nearest.value << " (outcome "
         << static_cast<int>(nearest.outcome) << "), strtod " << expected;
}

TEST(NearestDouble, EdgesOfTheRangeAndOfRounding) {
  struct Case {
    std::uint64_t significand;
    std::int64_t powerOfTen;
    NearestOutcome outcome;  // Undecided: either way, as long as a value is right
  };
  constexpr auto value = NearestOutcome::Value;
  constexpr auto overflow = NearestOutcome::Overflow;
  constexpr auto open = NearestOutcome::Undecided;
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
      {24703282292062328, -340, open},   // just over half of it
      {24703282292062327, -340, open},   // just under half of it: zero
      {1, -342, open},
      {9999999999999999999u, -343, value},  // below every subnormal: zero
      {9007199254740993, 0, value},         // 2^53 + 1, half-way: ties to even, down
      {9007199254740995, 0, value},         // and up
      {1, 23, value},                       // nearly half-way, told by the exact product
      {123456789012345678, -5, value},
      {5, -1, value},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.significand) + "e" + std::to_string(c.powerOfTen));
    EXPECT_TRUE(agreesWithStrtod(c.significand, c.powerOfTen));
    if (c.outcome != open) {
      EXPECT_EQ(nearestDouble(c.significand, c.powerOfTen).outcome, c.outcome);
    }
  }
}

// Random significands of every length at every power of ten in reach, and the decimals nearest
// to the half-way points between neighbouring doubles, where rounding is hardest.
TEST(NearestDouble, AgreesWithStrtodAndRarelyLeavesACaseOpen) {
  std::mt19937_64 random(77);
  int open = 0;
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
      std::snprintf(text, sizeof text, "%.18Le", middle);
      std::string digits;
      for (const char* c = text; *c != 'e'; ++c) {
        if (*c >= '0' && *c <= '9') digits += *c;
      }
      significand = std::stoull(digits);
      const auto nudge = random() % 3;  // one less, the same, one more
      significand = significand + nudge - 1;
      powerOfTen = std::atoi(std::strchr(text, 'e') + 1) - 18;
    } else {
      const int length = 1 + static_cast<int>(random() % 19);
      std::uint64_t limit = 1;
      for (int d = 0; d < length; ++d) limit *= 10;
      significand = 1 + random() % (limit - 1);
      powerOfTen = static_cast<std::int64_t>(random() % 700) - 360;
    }
    if (nearestDouble(significand, powerOfTen).outcome == NearestOutcome::Undecided) ++open;
    const auto result = agreesWithStrtod(significand, powerOfTen);
    if (!result) {
      ++failures;
      ADD_FAILURE() << result.message();
    }
  }
  // The slow way is for the rare case only: a fast path that gave up everywhere would still
  // be right, and no faster.
  EXPECT_LT(open, rounds / 100);
}

}  // namespace
}  // namespace quorvath::console
