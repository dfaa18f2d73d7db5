#pragma once
// The three ways the program stops. None of them returns: each throws a Stop, which only
// runProgram catches, so that every stop runs the same stop sequence on the way out.

#include <cstdint>

#include "console/error_code.h"

namespace quorvath::console {

// Where a call was written, filled in by the default arguments at the call site. The same as
// SourceLocation, which the clang of the fuzz build does not have yet.
class SourceLocation {
 public:
  static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                          unsigned line = __builtin_LINE()) {
    return SourceLocation(file, line);
  }
  constexpr const char* file_name() const { return file_; }
  constexpr unsigned line() const { return line_; }

 private:
  constexpr SourceLocation(const char* file, unsigned line) : file_(file), line_(line) {}
  const char* file_;
  unsigned line_;
};

// Where a failure was raised, as two 16-bit numbers: the source file and the line.
struct Place {
  std::uint16_t segment = 0;
  std::uint16_t offset = 0;
  constexpr bool operator==(const Place&) const = default;
};

Place placeOf(const SourceLocation& where);

enum class StopKind : std::uint8_t { Normal, Fatal, Break };

struct Stop {
  StopKind kind = StopKind::Normal;
  ErrorCode code = ErrorCode::None;
  Place place{};
};

[[noreturn]] void stopProgram();
[[noreturn]] void fatalStop(ErrorCode code, SourceLocation where = SourceLocation::current());
[[noreturn]] void breakStop();

}  // namespace quorvath::console
