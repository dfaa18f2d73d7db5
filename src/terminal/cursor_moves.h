#pragma once
// The shortest bytes that move a terminal's cursor from one cell to another.

#include <optional>
#include <string>
#include <string_view>

namespace quorvath::terminal {

struct CursorPlace {
  int row = 1;  // terminal rows and columns, from 1
  int column = 1;
  bool operator==(const CursorPlace&) const = default;
};

// Appends the cheapest of the absolute, relative and carriage-return moves from `from`
// (nullopt: the cursor's place is unknown) to `to`. When the cursor is on the same row left of
// `to`, `rewrite` may hold the glyphs of the cells in between, which can simply be written again
// to get there. Line feeds never scroll: the renderer never sends one from the bottom row.
void appendCursorMove(std::string& out, std::optional<CursorPlace> from, CursorPlace to,
                      std::optional<std::string_view> rewrite = std::nullopt);

}  // namespace quorvath::terminal
