#include "console/nearest_double.h"

#include <array>
#include <bit>
#include <cstddef>

namespace quorvath::console {

namespace {

__extension__ using Wide = unsigned __int128;

constexpr int smallestPower = -342;  // below it, even 19 nines round to zero
constexpr int largestPower = 308;    // above it, even a single 1 overflows

// 5^q as a 128-bit number T with its top bit set, and e: T <= 5^q / 2^e < T + 1.
struct PowerOfFive {
  std::uint64_t high = 0;
  std::uint64_t low = 0;
  int binaryExponent = 0;
  bool exact = false;  // T is 5^q / 2^e itself: 5^q fits in 128 bits
};

// A big number for building the table at compile time, in 32-bit limbs, lowest first.
struct Big {
  static constexpr int limbCount = 40;
  std::array<std::uint32_t, limbCount> limbs{};

  constexpr int bitLength() const {
    for (int i = limbCount - 1; i >= 0; --i) {
      if (limbs[static_cast<std::size_t>(i)] != 0) {
        return 32 * i + std::bit_width(limbs[static_cast<std::size_t>(i)]);
      }
    }
    return 0;
  }
  // The 32 bits from bit `start` up; bits below bit 0 are zeros.
  constexpr std::uint32_t bitsFrom(int start) const {
    if (start <= -32) return 0;
    if (start < 0) return limbs[0] << -start;
    const auto at = static_cast<std::size_t>(start / 32);
    const int offset = start % 32;
    const std::uint64_t two =
        std::uint64_t{at + 1 < limbs.size() ? limbs[at + 1] : 0} << 32 | limbs[at];
    return static_cast<std::uint32_t>(two >> offset);
  }
  constexpr void timesFive() {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs) {
      const std::uint64_t product = std::uint64_t{limb} * 5 + carry;
      limb = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
  }
  constexpr void overFive() {  // rounded down
    std::uint64_t rest = 0;
    for (int i = limbCount - 1; i >= 0; --i) {
      const std::uint64_t part = rest << 32 | limbs[static_cast<std::size_t>(i)];
      limbs[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(part / 5);
      rest = part % 5;
    }
  }
  // The 128 bits from the top bit down (zeros below the lowest), and how far that shifted.
  constexpr PowerOfFive top128(int scale) const {
    const int length = bitLength();
    PowerOfFive power;
    power.high = std::uint64_t{bitsFrom(length - 32)} << 32 | bitsFrom(length - 64);
    power.low = std::uint64_t{bitsFrom(length - 96)} << 32 | bitsFrom(length - 128);
    power.binaryExponent = length - 128 + scale;
    power.exact = scale == 0 && length <= 128;
    return power;
  }
};

constexpr auto powersOfFive = [] {
  std::array<PowerOfFive, largestPower - smallestPower + 1> table{};
  Big power;
  power.limbs[0] = 1;
  for (int q = 0; q <= largestPower; ++q) {
    table[static_cast<std::size_t>(q - smallestPower)] = power.top128(0);
    power.timesFive();
  }
  // 2^N / 5^n rounded down, whose top bits are those of 5^-n rounded down (the floor of a
  // floor is the floor of the whole quotient).
  constexpr int numeratorBits = 32 * (Big::limbCount - 1);
  Big reciprocal;
  reciprocal.limbs[Big::limbCount - 1] = 1;
  for (int n = 1; n <= -smallestPower; ++n) {
    reciprocal.overFive();
    table[static_cast<std::size_t>(-n - smallestPower)] = reciprocal.top128(-numeratorBits);
  }
  return table;
}();

constexpr int mantissaBits = 53;
constexpr int smallestQuantum = -1074;  // the exponent of the smallest subnormal
constexpr int exponentBias = 1023;
constexpr int infiniteExponent = 2047;

}  // namespace

Nearest nearestDouble(std::uint64_t significand, std::int64_t powerOfTen) {
  if (significand == 0 || powerOfTen < smallestPower) return {NearestOutcome::Value, 0.0};
  if (powerOfTen > largestPower) return {NearestOutcome::Overflow, 0};
  const PowerOfFive& five = powersOfFive[static_cast<std::size_t>(powerOfTen - smallestPower)];
  const int leadingZeros = std::countl_zero(significand);
  const std::uint64_t w = significand << leadingZeros;

  // The top 128 bits of the 192-bit product w * T: `first`, with w times the low half of T
  // still to be added to its low word, which can carry at most twice into its high word.
  const Wide first = static_cast<Wide>(w) * five.high;
  const auto high = static_cast<std::uint64_t>(first >> 64);
  // value ~ top * 2^unit: 10^q = 5^q * 2^q, and w carries 2^leadingZeros too much.
  const int unit = 64 + five.binaryExponent + static_cast<int>(powerOfTen) - leadingZeros;
  const int highestBit = (high >> 63) != 0 ? 127 : 126;

  int quantum = highestBit + unit - (mantissaBits - 1);
  if (quantum < smallestQuantum) quantum = smallestQuantum;
  const int dropped = quantum - unit;  // bits of top below the last bit kept: at least 74
  if (dropped >= 128) return {};       // below the smallest subnormal: rare, left to the caller

  const int droppedHigh = dropped - 64;
  const std::uint64_t restHigh = high & ((std::uint64_t{1} << droppedHigh) - 1);
  const std::uint64_t halfHigh = std::uint64_t{1} << (droppedHigh - 1);
  auto mantissa = high >> droppedHigh;
  bool roundUp = restHigh > halfHigh;
  if (restHigh == halfHigh || restHigh + 1 == halfHigh) {
    // Near the half-way point the low words decide, where anything does.
    const Wide second = static_cast<Wide>(w) * five.low;
    const Wide top = first + (second >> 64);
    const Wide droppedMask = (Wide{1} << dropped) - 1;
    const Wide rest = top & droppedMask;
    const Wide half = Wide{1} << (dropped - 1);
    roundUp = rest > half;
    if (five.exact) {
      // The product is exact: only its lowest 64 bits, dropped from top, are beyond the rest.
      const bool beyond = static_cast<std::uint64_t>(second) != 0;
      if (rest == half) roundUp = beyond || (mantissa & 1) != 0;
    } else if (rest == half || rest + 1 == half) {
      // With T short of 5^q by less than one, the exact rest is in [rest, rest + 2).
      return {};
    }
  }
  mantissa += roundUp ? 1 : 0;
  if (mantissa == std::uint64_t{1} << mantissaBits) {
    mantissa >>= 1;
    ++quantum;
  }

  std::uint64_t bits = mantissa;  // a subnormal: the quantum is the smallest, no exponent field
  if (mantissa >= std::uint64_t{1} << (mantissaBits - 1)) {
    const int biased = quantum + (mantissaBits - 1) + exponentBias;
    if (biased >= infiniteExponent) return {NearestOutcome::Overflow, 0};
    bits = static_cast<std::uint64_t>(biased) << (mantissaBits - 1) |
           (mantissa & ((std::uint64_t{1} << (mantissaBits - 1)) - 1));
  }
  return {NearestOutcome::Value, std::bit_cast<double>(bits)};
}

}  // namespace quorvath::console
