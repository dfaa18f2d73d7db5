#pragma once
// The three ways the program stops. None of them returns: each throws a Stop, which only
// runProgram catches, so that every stop runs the same stop sequence on the way out.

#include <cstdint>
#include <source_location>

#include "console/error_code.h"

namespace quorvath::console {

// Where a failure was raised, as two 16-bit numbers: the source file and the line.
struct Place {
  std::uint16_t segment = 0;
  std::uint16_t offset = 0;
  constexpr bool operator==(const Place&) const = default;
};

Place placeOf(const std::source_location& where);

enum class StopKind : std::uint8_t { Normal, Fatal, Break };

struct Stop {
  StopKind kind = StopKind::Normal;
  ErrorCode code = ErrorCode::None;
  Place place{};
};

[[noreturn]] void stopProgram();
[[noreturn]] void fatalStop(ErrorCode code,
                            std::source_location where = std::source_location::current());
[[noreturn]] void breakStop();

}  // namespace quorvath::console
