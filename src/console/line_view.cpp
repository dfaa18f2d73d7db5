#include "console/line_view.h"

#include <algorithm>

namespace quorvath::console {

namespace {

std::size_t offsetOf(const LineEditor& editor, std::size_t index) {
  return static_cast<std::size_t>(editor.start().column - 1) + index;
}

}  // namespace

LinePlace beginLine(Screen& screen) {
  if (screen.cursorColumn() == fullRowColumn) screen.lineBreak();
  return LinePlace{screen.cursorRow(), screen.cursorColumn()};
}

// A line in the text window moves up as a whole when the window scrolls. A line begun on row
// 25, outside the window, goes on where a line break from row 25 goes: row 24, after a scroll;
// its further rows then move up while its first row stays.
int LineView::rowOf(int segment) const {
  const LinePlace start = editor_.start();
  if (start.row <= textWindowRows) return start.row + segment;
  if (segment == 0) return start.row;
  return textWindowRows - (rowsUsed_ - 1 - segment);
}

LinePlace LineView::cellOf(std::size_t index) const {
  const std::size_t offset = offsetOf(editor_, index);
  return LinePlace{rowOf(static_cast<int>(offset / screenColumns)),
                   static_cast<int>(offset % screenColumns) + 1};
}

LinePlace LineView::reach(std::size_t index) {
  const int segment = static_cast<int>(offsetOf(editor_, index) / screenColumns);
  while (rowsUsed_ <= segment) {
    const int startRow = editor_.start().row;
    const bool inWindow = startRow <= textWindowRows;
    if (!inWindow || startRow + rowsUsed_ > textWindowRows) {
      screen_.scrollTextWindow();
      if (inWindow) editor_.startMovedUp();
    }
    ++rowsUsed_;
  }
  return cellOf(index);
}

void LineView::show(const EditOutcome& outcome) {
  if (outcome.redrawFrom) {
    const std::string& line = editor_.editLine();
    const std::size_t covered = std::max(line.size(), outcome.coveredLength);
    for (std::size_t i = *outcome.redrawFrom; i < covered; ++i) {
      const LinePlace cell = reach(i);
      const char character = i < line.size() ? line[i] : ' ';
      screen_.setCell(cell.row, cell.column, static_cast<std::uint8_t>(character));
    }
  }
  placeCursor(editor_.cursorIndex());
}

void LineView::placeCursor(std::size_t index) {
  const LinePlace cell = reach(index);
  screen_.setCursor(cell.row, cell.column);
}

}  // namespace quorvath::console
