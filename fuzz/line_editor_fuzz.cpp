// Random key sequences into the line editor and its view, from a random place on the screen.
// After every key: the cursor index lies within the line, the line keeps to its limit, the
// screen cursor stands on a screen cell, and the screen shows the line (a typed-ahead run not
// yet entered is not part of it) with the cursor on the cell of the cursor index.
//
// Cheaply, at the same strength: after a key only the cells it redrew are read, from the first
// changed index to where the line reached before it, and the whole line when the screen
// scrolled under it; the whole line once more at the end.
//
// Input: two bytes for the starting row and column, then pairs of bytes, one key each: the
// first byte's bit 0 says whether more keys are waiting, bit 1 whether the key is one without a
// character; the second byte is the character code or the extended key.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "console/line_editor.h"
#include "console/line_view.h"
#include "console/screen.h"

namespace {

using namespace quorvath::console;

void check(bool holds) {
  if (!holds) std::abort();
}

bool onScreen(int row, int column) {
  return row >= 1 && row <= screenRows && column >= 1 && column <= screenColumns;
}

constexpr int extendedKeyCount = static_cast<int>(ExtendedKey::Other) + 1;

Key keyFrom(std::uint8_t flags, std::uint8_t value) {
  if (flags & 2) return Key::extended(static_cast<ExtendedKey>(value % extendedKeyCount));
  return Key::character(value);
}

// Cells from `from` to the line's end show it, and cells from there to where it reached before
// the key are blanks now.
void checkShown(const Screen& screen, const LineEditor& editor, const LineView& view,
                std::size_t from, std::size_t coveredLength) {
  const std::string& line = editor.editLine();
  for (std::size_t i = from; i < std::max(line.size(), coveredLength); ++i) {
    const LinePlace cell = view.cellOf(i);
    check(onScreen(cell.row, cell.column));
    const char shown = i < line.size() ? line[i] : ' ';
    check(screen.frame().at(cell.row, cell.column).character == static_cast<std::uint8_t>(shown));
  }
  const LinePlace cursor = view.cellOf(editor.cursorIndex());
  check(screen.cursorRow() == cursor.row && screen.cursorColumn() == cursor.column);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // A copy of one cleared screen, cheaper than clearing one for every input.
  static const Screen cleared = [] {
    Screen fresh;
    fresh.clear();
    return fresh;
  }();
  Screen screen = cleared;
  // Column 81 stands for a prompt that filled its row.
  const int row = 1 + data[0] % screenRows;
  const int column = 1 + data[1] % (screenColumns + 1);
  check(screen.locate(row, column > screenColumns ? screenColumns : column));
  if (column > screenColumns) screen.putChar('?');

  LineEditor editor(beginLine(screen));
  LineView view(screen, editor);
  std::size_t reached = 0;  // the most cells the line has covered
  for (std::size_t i = 2; i + 1 < size; i += 2) {
    const LinePlace startBefore = editor.start();
    const EditOutcome outcome = editor.press(keyFrom(data[i], data[i + 1]), data[i] & 1);
    view.show(outcome);
    reached = std::max(reached, outcome.coveredLength);

    check(editor.cursorIndex() <= editor.editLine().size());
    check(editor.editLine().size() <= editLineLimit);
    check(editor.pendingRun().size() < pendingRunLimit);
    check(!outcome.redrawFrom || *outcome.redrawFrom <= outcome.coveredLength);
    check(onScreen(screen.cursorRow(), screen.cursorColumn()));
    check(onScreen(editor.start().row, editor.start().column));
    // A scroll moved every cell of the line; otherwise only what the key redrew has changed.
    const bool scrolled = editor.start() != startBefore;
    const std::size_t from = scrolled ? 0 : outcome.redrawFrom.value_or(editor.editLine().size());
    checkShown(screen, editor, view, from, outcome.coveredLength);
  }
  checkShown(screen, editor, view, 0, reached);
  return 0;
}
