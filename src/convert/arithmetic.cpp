#include "convert/arithmetic.h"

#include <cmath>

#include "console/stops.h"

namespace quorvath::convert {

std::int32_t roundedQuotient(double value, std::int32_t divisor, console::SourceLocation where) {
  // rint rounds in the default mode, to nearest with ties to even.
  const double rounded = std::rint(value);
  if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) {
    console::fatalStop(console::ErrorCode::Overflow, where);
  }
  return static_cast<std::int32_t>(rounded) / divisor;
}

double formulaResult(long double value, console::SourceLocation where) {
  const auto result = static_cast<double>(value);
  if (!std::isfinite(result)) console::fatalStop(console::ErrorCode::Overflow, where);
  return result;
}

}  // namespace quorvath::convert
