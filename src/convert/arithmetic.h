#pragma once
// The arithmetic both conversions share: whole-number halving and thirding with ties to even,
// and formula results formed with a 64-bit significand and rounded once to a double.

#include <cstdint>

#include "console/stops.h"

namespace quorvath::convert {

// Rounds to the nearest whole number (ties to even) as a 32-bit integer, then divides by the
// divisor, truncating toward zero. A rounded value outside the 32-bit range is "Overflow".
std::int32_t roundedQuotient(double value, std::int32_t divisor,
                             console::SourceLocation where = console::SourceLocation::current());

// A formula's result, worked out in long double, as the double that is stored or shown. A result
// beyond the double range is "Overflow".
double formulaResult(long double value,
                     console::SourceLocation where = console::SourceLocation::current());

}  // namespace quorvath::convert
