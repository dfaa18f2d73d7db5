#pragma once
// The double nearest to a decimal of up to 19 digits, significand times a power of ten, found
// with one 64-by-128-bit product against a table of powers of five. Where that product cannot
// tell which way the rounding goes (near a half-way point, or below the smallest subnormal),
// it says so, and the caller takes the slow exact way.

#include <cstdint>

namespace quorvath::console {

enum class NearestOutcome : std::uint8_t { Value, Overflow, Undecided };

struct Nearest {
  NearestOutcome outcome = NearestOutcome::Undecided;
  double value = 0;  // for Value: non-negative, ties rounded to even
};

Nearest nearestDouble(std::uint64_t significand, std::int64_t powerOfTen);

}  // namespace quorvath::console
