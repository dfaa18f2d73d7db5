#include "console/screen.h"

#include <algorithm>
#include <string>

namespace quorvath::console {

Screen::Screen() = default;

ScreenFrame Screen::view() const {
  ScreenFrame shown = frame_;
  shown.cursorRow = cursorRow_;
  shown.cursorColumn = std::min(cursorColumn_, screenColumns);
  return shown;
}

std::uint8_t Screen::attribute() const {
  const int blink = foreground_ >= 16 ? 0x80 : 0;
  return static_cast<std::uint8_t>(blink | ((background_ % 8) << 4) | (foreground_ % 16));
}

void Screen::putChar(std::uint8_t character) {
  if (cursorColumn_ == fullRowColumn) lineBreak();
  frame_.at(cursorRow_, cursorColumn_) = Cell{character, attribute()};
  ++cursorColumn_;
}

void Screen::lineBreak() {
  cursorColumn_ = 1;
  if (cursorRow_ == screenRows) {
    cursorRow_ = textWindowRows;
    scrollTextWindow();
  } else if (cursorRow_ == textWindowRows) {
    scrollTextWindow();
  } else {
    ++cursorRow_;
  }
}

void Screen::writeItem(std::string_view text) {
  const auto room = static_cast<std::size_t>(fullRowColumn - cursorColumn_);
  if (text.size() > room && cursorColumn_ != 1) lineBreak();
  for (char c : text) putChar(static_cast<std::uint8_t>(c));
}

void Screen::scrollTextWindow() {
  auto* first = frame_.cells.data();
  std::copy(first + screenColumns, first + textWindowRows * screenColumns, first);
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
  cursorRow_ = 1;
  cursorColumn_ = 1;
}

bool Screen::setColor(int foreground, std::optional<int> background) {
  if (foreground < 0 || foreground > 31) return false;
  if (background && (*background < 0 || *background > 15)) return false;
  foreground_ = foreground;
  if (background) background_ = *background;
  return true;
}

bool Screen::locate(int row, int column) {
  const bool rowAllowed = (row >= 1 && row <= textWindowRows) || (row == screenRows && !keyLineShown_);
  if (!rowAllowed || column < 1 || column > screenColumns) return false;
  cursorRow_ = row;
  cursorColumn_ = column;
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
  for (int column = 1; column <= screenColumns; ++column) {
    frame_.at(screenRows, column) =
        Cell{static_cast<std::uint8_t>(line[column - 1]), attribute()};
  }
}

void Screen::setCursor(int row, int column) {
  cursorRow_ = row;
  cursorColumn_ = column;
}

void Screen::setCell(int row, int column, std::uint8_t character) {
  frame_.at(row, column) = Cell{character, attribute()};
}

}  // namespace quorvath::console
