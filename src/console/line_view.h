#pragma once
// Draws a LineEditor's line onto the screen: the line runs on in consecutive cells from where
// it began, continuing at column 1 of the next row after column 80. The cursor is never left at
// the full-row column: a line that reaches it continues on the next row at once, scrolling the
// text window when that row lies below it.

#include <cstddef>

#include "console/line_editor.h"
#include "console/screen.h"

namespace quorvath::console {

// Where typing begins after the prompt: a filled row goes on at column 1 of the next row.
LinePlace beginLine(Screen& screen);

class LineView {
 public:
  LineView(Screen& screen, LineEditor& editor) : screen_(screen), editor_(editor) {}

  // After a key: writes the line again from the first changed place, blanks the cells it no
  // longer covers, and puts the cursor on the cell of the cursor index.
  void show(const EditOutcome& outcome);
  void placeCursor(std::size_t index);

  // The cell of an index on a row the line already has.
  LinePlace cellOf(std::size_t index) const;
  int rowsUsed() const { return rowsUsed_; }

 private:
  int rowOf(int segment) const;
  // The cell of an index, giving the line another row first when it needs one.
  LinePlace reach(std::size_t index);

  Screen& screen_;
  LineEditor& editor_;
  int rowsUsed_ = 1;
};

}  // namespace quorvath::console
