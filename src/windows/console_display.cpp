/*
 * Each frame is compared with the one last shown, and the span from the first to the last
 * differing row goes out in one write; the cursor follows if it changed. The shown frame is then
 * kept as the base of the next comparison. A redraw drops that base, so the same path writes every
 * row again. Frame rows and columns count from 1, the console's from 0.
 */
#include "windows/console_display.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <tuple>

#include "windows/console_cells.h"

namespace quorvath::windows {

using console::screenColumns;
using console::screenRows;

ConsoleDisplay::ConsoleDisplay(HANDLE output) : output_(output) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(output_, &info)) originRow_ = info.srWindow.Top;
  fitBuffer();
}

void ConsoleDisplay::fitBuffer() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(output_, &info)) return;
  // Only ever grows: 120x20 becomes 120x25, so a wider or longer buffer keeps its size.
  const COORD size{std::max<SHORT>(info.dwSize.X, screenColumns),
                   std::max<SHORT>(info.dwSize.Y, screenRows)};
  if (size.X != info.dwSize.X || size.Y != info.dwSize.Y) SetConsoleScreenBufferSize(output_, size);
  // The whole area must fit below the origin: in a buffer of 30 rows, an origin of 12 becomes 5.
  originRow_ = std::clamp<SHORT>(originRow_, 0, static_cast<SHORT>(size.Y - screenRows));
}

void ConsoleDisplay::writeRows(const console::ScreenFrame& frame, int firstRow, int lastRow) {
  std::array<CHAR_INFO, std::tuple_size_v<console::CellGrid>> cells{};
  fillRows(frame, firstRow, lastRow, cells);
  // The rows lie packed from the start of the array, whichever comes first: rows 3 to 5 with
  // origin 10 are a block 3 high, bound for buffer rows 12 to 14.
  const COORD size{screenColumns, static_cast<SHORT>(lastRow - firstRow + 1)};
  SMALL_RECT region{0, static_cast<SHORT>(originRow_ + firstRow - 1), screenColumns - 1,
                    static_cast<SHORT>(originRow_ + lastRow - 1)};
  WriteConsoleOutputW(output_, cells.data(), size, COORD{0, 0}, &region);
}

void ConsoleDisplay::placeCursor(const console::ScreenFrame& frame) {
  const bool changed = !cursorKnown_ || !shown_ || frame.cursorRow != shown_->cursorRow ||
                       frame.cursorColumn != shown_->cursorColumn ||
                       frame.cursorVisible != shown_->cursorVisible ||
                       frame.cursorShape != shown_->cursorShape;
  if (!changed) return;
  const CONSOLE_CURSOR_INFO cursor{cursorHeightOf(frame.cursorShape),
                                   frame.cursorVisible ? TRUE : FALSE};
  SetConsoleCursorInfo(output_, &cursor);
  // Also while hidden: the console's window follows the cursor, so the output stays in view.
  SetConsoleCursorPosition(output_, COORD{static_cast<SHORT>(frame.cursorColumn - 1),
                                          static_cast<SHORT>(originRow_ + frame.cursorRow - 1)});
  cursorKnown_ = true;
}

void ConsoleDisplay::present(const console::ScreenFrame& frame) {
  int first = 1;
  int last = screenRows;
  if (shown_) {
    auto rowDiffers = [&](int row) {
      const std::ptrdiff_t begin = static_cast<std::ptrdiff_t>(row - 1) * screenColumns;
      return !std::equal(frame.cells.begin() + begin, frame.cells.begin() + begin + screenColumns,
                         shown_->cells.begin() + begin);
    };
    while (first <= screenRows && !rowDiffers(first)) ++first;
    while (last >= first && !rowDiffers(last)) --last;
  }
  // For an unchanged frame, first has run to 26 while last is still 25, so nothing is written.
  if (first <= last) writeRows(frame, first, last);
  // Must come before shown_ is replaced, as it compares with the previous frame.
  placeCursor(frame);
  shown_ = frame;
}

void ConsoleDisplay::bell() {
  DWORD written = 0;
  WriteConsoleW(output_, L"\a", 1, &written, nullptr);
}

void ConsoleDisplay::bells(int times) {
  const std::wstring rings(static_cast<std::size_t>(times), L'\a');
  DWORD written = 0;
  WriteConsoleW(output_, rings.data(), static_cast<DWORD>(rings.size()), &written, nullptr);
}

void ConsoleDisplay::redraw() {
  if (!shown_) return;
  // A copy, because the reset destroys the frame that present() is to draw.
  const console::ScreenFrame frame = *shown_;
  fitBuffer();
  shown_.reset();
  cursorKnown_ = false;
  present(frame);
}

}  // namespace quorvath::windows
