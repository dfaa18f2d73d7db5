#include "console/stops.h"

#include <string_view>

namespace quorvath::console {

Place placeOf(const SourceLocation& where) {
  // FNV-1a over the file's own name, folded to 16 bits, so the place does not depend on where
  // the source tree was built.
  std::string_view file = where.file_name();
  if (const auto slash = file.find_last_of('/'); slash != std::string_view::npos) {
    file.remove_prefix(slash + 1);
  }
  std::uint32_t hash = 2166136261u;
  for (char c : file) {
    hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
  }
  return Place{static_cast<std::uint16_t>((hash >> 16) ^ (hash & 0xFFFF)),
               static_cast<std::uint16_t>(where.line())};
}

void stopProgram() {
  throw Stop{StopKind::Normal, ErrorCode::None, {}};
}

void fatalStop(ErrorCode code, SourceLocation where) {
  throw Stop{StopKind::Fatal, code, placeOf(where)};
}

void breakStop() {
  throw Stop{StopKind::Break, ErrorCode::None, {}};
}

}  // namespace quorvath::console
