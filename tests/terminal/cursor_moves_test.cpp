/*
 * Checks the bytes appendCursorMove appends in two ways. A table pins the exact string for typical
 * moves, and a seeded pseudo-random run feeds the moves to an emulated terminal and compares where
 * its cursor ends up. The table catches a different choice of bytes, the run a wrong landing
 * place.
 */
#include "terminal/cursor_moves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/terminals/vterm_screen.h"

namespace quorvath::terminal {
namespace {

TEST(CursorMoves, CheapestMoveForCommonCases) {
  struct Case {
    const char* name;
    std::optional<CursorPlace> from;
    CursorPlace to;
    std::optional<std::string_view> rewrite;
    std::string_view bytes;
  };
  // A parameter of 1 is left out, as in ESC [ H for home. From column 70 to 9, naming the column
  // takes 4 bytes where 61 steps left would take 5.
  const Case cases[] = {
      {"unknown", std::nullopt, {19, 17}, std::nullopt, "\x1b[19;17H"},
      {"unknown to home", std::nullopt, {1, 1}, std::nullopt, "\x1b[H"},
      {"unknown to row 1", std::nullopt, {1, 5}, std::nullopt, "\x1b[;5H"},
      {"unknown to column 1", std::nullopt, {7, 1}, std::nullopt, "\x1b[7H"},
      {"already there", CursorPlace{3, 3}, {3, 3}, std::nullopt, ""},
      {"one right", CursorPlace{3, 3}, {3, 4}, std::nullopt, "\x1b[C"},
      {"one right over a cell", CursorPlace{3, 3}, {3, 4}, "x", "x"},
      {"far right", CursorPlace{3, 3}, {3, 60}, std::nullopt, "\x1b[57C"},
      {"one left", CursorPlace{3, 3}, {3, 2}, std::nullopt, "\b"},
      {"column 1", CursorPlace{3, 50}, {3, 1}, std::nullopt, "\r"},
      {"far left", CursorPlace{3, 70}, {3, 9}, std::nullopt, "\x1b[9G"},
      {"next row start", CursorPlace{3, 80}, {4, 1}, std::nullopt, "\r\n"},
      {"two rows down, start", CursorPlace{3, 40}, {5, 1}, std::nullopt, "\r\n\n"},
      {"one row down", CursorPlace{3, 40}, {4, 40}, std::nullopt, "\x1b[B"},
      {"one row up", CursorPlace{3, 40}, {2, 40}, std::nullopt, "\x1b[A"},
      {"elsewhere", CursorPlace{3, 40}, {20, 7}, std::nullopt, "\x1b[20;7H"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out;
    appendCursorMove(out, c.from, c.to, c.rewrite);
    EXPECT_EQ(out, c.bytes);
  }
}

TEST(CursorMoves, EveryMoveArrives) {
  testing::VtermScreen terminal;
  std::uint32_t state = 7;
  // The fixed seed repeats the same moves on each run. The shift drops the low bits, which cycle
  // soonest in such a generator; results run from 0 to below - 1.
  auto next = [&state](int below) {
    state = state * 1664525u + 1013904223u;
    return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(below));
  };
  for (int i = 0; i < 5000; ++i) {
    const CursorPlace from{next(25) + 1, next(80) + 1};
    // Mostly nearby targets, where the relative moves compete.
    const CursorPlace to = i % 2 ? CursorPlace{next(25) + 1, next(80) + 1}
                                 : CursorPlace{std::clamp(from.row + next(5) - 2, 1, 25),
                                               std::clamp(from.column + next(11) - 5, 1, 80)};
    std::string bytes;
    // An absolute move sets the starting place first, whatever the last round left behind.
    appendCursorMove(bytes, std::nullopt, from);
    appendCursorMove(bytes, from, to);
    terminal.feed(bytes);
    const auto cursor = terminal.cursor();
    ASSERT_EQ(cursor.row, to.row) << i;
    ASSERT_EQ(cursor.column, to.column) << i;
  }
  // A line feed on the bottom row could scroll and still leave the cursor in the expected cell.
  EXPECT_EQ(terminal.scrolledOffLines(), 0);
}

}  // namespace
}  // namespace quorvath::terminal
