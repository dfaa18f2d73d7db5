/*
 * Keeps the cells and cursor of a text screen in one frame and changes them by the rules of a
 * scrolling window with a separate bottom row. Text passes from writeItem through putChar, which
 * wraps by way of lineBreak, and that scrolls once the window's last row is reached. Cells are
 * filled with the colours set at that moment, so a later colour change leaves them as they are.
 */
#include "console/screen.h"

#include <algorithm>
#include <string>

namespace quorvath::console {

Screen::Screen() = default;

int Screen::cursorColumn() const {
  return rowFilled_ ? fullRowColumn : frame_.cursorColumn;
}

void Screen::placeCursor(int row, int column) {
  frame_.cursorRow = row;
  // A character in the last column does not wrap at once: the visible cursor stays on column 80,
  // and this flag makes the next putChar break the line first.
  rowFilled_ = column == fullRowColumn;
  frame_.cursorColumn = std::min(column, screenColumns);
}

std::uint8_t Screen::attribute() const {
  const int blink = foreground_ >= 16 ? 0x80 : 0;
  // Foreground 20 on background 1 gives 0x94: blink 0x80, background 0x10, foreground 4.
  // Backgrounds 8 to 15 fold onto 0 to 7.
  return static_cast<std::uint8_t>(blink | ((background_ % 8) << 4) | (foreground_ % 16));
}

void Screen::putChar(std::uint8_t character) {
  if (rowFilled_) lineBreak();
  frame_.at(frame_.cursorRow, frame_.cursorColumn) = Cell{character, attribute()};
  placeCursor(frame_.cursorRow, frame_.cursorColumn + 1);
}

void Screen::lineBreak() {
  const int row = frame_.cursorRow;
  if (row < textWindowRows) {
    placeCursor(row + 1, 1);
    return;
  }
  // From the window's last row, and from row 25 below it, the window scrolls.
  scrollTextWindow();
  placeCursor(textWindowRows, 1);
}

void Screen::writeItem(std::string_view text) {
  const auto room = static_cast<std::size_t>(fullRowColumn - cursorColumn());
  // An item too long for the rest of the row moves down whole. From column 1 a break would gain
  // nothing, so a longer item wraps inside putChar.
  if (text.size() > room && cursorColumn() != 1) lineBreak();
  for (char c : text) putChar(static_cast<std::uint8_t>(c));
}

void Screen::scrollTextWindow() {
  const auto first = frame_.cells.begin();
  constexpr std::ptrdiff_t rowLength = screenColumns;
  // The ranges overlap, but the target starts before the source, so a forward copy is correct.
  std::copy(first + rowLength, first + textWindowRows * rowLength, first);
  fillRow(textWindowRows);
}

void Screen::fillRow(int row) {
  for (int column = 1; column <= screenColumns; ++column) {
    frame_.at(row, column) = Cell{' ', attribute()};
  }
}

void Screen::clear() {
  for (int row = 1; row <= textWindowRows; ++row) fillRow(row);
  if (keyLineShown_) {
    drawKeyLine();
  } else {
    fillRow(screenRows);
  }
  placeCursor(1, 1);
}

bool Screen::setColor(int foreground, std::optional<int> background) {
  // Both ranges are checked before either colour is stored, so a refused call changes nothing.
  if (foreground < 0 || foreground > 31) return false;
  if (background && (*background < 0 || *background > 15)) return false;
  foreground_ = foreground;
  if (background) background_ = *background;
  return true;
}

bool Screen::locate(int row, int column) {
  const bool rowAllowed =
      (row >= 1 && row <= textWindowRows) || (row == screenRows && !keyLineShown_);
  if (!rowAllowed || column < 1 || column > screenColumns) return false;
  placeCursor(row, column);
  return true;
}

void Screen::setKeyLineShown(bool shown) {
  keyLineShown_ = shown;
  if (shown) {
    drawKeyLine();
  } else {
    fillRow(screenRows);
  }
}

// Ten fields of eight columns: "1" to "10", each followed by blanks.
void Screen::drawKeyLine() {
  std::string line;
  for (int field = 1; field <= 10; ++field) {
    std::string label = std::to_string(field);
    label.resize(8, ' ');
    line += label;
  }
  // Ten labels padded to eight characters give exactly the 80 that this loop reads.
  for (int column = 1; column <= screenColumns; ++column) {
    frame_.at(screenRows, column) = Cell{static_cast<std::uint8_t>(line[column - 1]), attribute()};
  }
}

void Screen::setCursor(int row, int column) {
  placeCursor(row, column);
}

void Screen::setCell(int row, int column, std::uint8_t character) {
  frame_.at(row, column) = Cell{character, attribute()};
}

}  // namespace quorvath::console
