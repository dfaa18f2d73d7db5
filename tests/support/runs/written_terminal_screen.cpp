// The comparison of a written screen with what a terminal shows, read through the pty harness.

#include "support/runs/written_terminal_screen.h"

#include <gtest/gtest.h>

#include "support/screens/golden.h"

namespace quorvath::testing {

void expectTerminalShows(const PtyHarness& pty, const WrittenScreen& screen) {
  const auto byNumber = rowsByNumber(screen, pty.rows());
  for (int row = 1; row <= pty.rows(); ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    const WrittenRow* written = byNumber[static_cast<std::size_t>(row)];
    // A row that is not described expects empty text, so leftovers on the terminal fail here
    // before the colours are skipped.
    const std::string text = written ? trimmed(written->text) : "";
    EXPECT_EQ(pty.rowText(row), text);
    if (written == nullptr) continue;
    ShownColours shown;
    // The loop runs over the expected text, not the shown one, and takes one byte as one column. A
    // short terminal row therefore still has its missing columns looked at.
    for (int column = 1; column <= static_cast<int>(text.size()); ++column) {
      const PtyCell cell = pty.cell(row, column);
      if (cell.text == " ") continue;
      shown.foreground.push_back(cell.foreground);
      shown.background.push_back(cell.background);
    }
    expectColours(shown, written->color);
  }
}

}  // namespace quorvath::testing
