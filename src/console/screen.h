#pragma once
// The 80x25 PC text screen as a plain value: cells, cursor and colours, with the rules for the
// end of a row, the bottom of the text window and items that do not fit. It knows no display.

#include <cstdint>
#include <optional>
#include <string_view>

#include "console/ports.h"

namespace quorvath::console {

inline constexpr int textWindowRows = 24;
inline constexpr int fullRowColumn = 81;  // the row is filled; the next character starts a new row

class Screen {
 public:
  Screen();

  // What a display shows. A filled row's cursor stands at column 80 there.
  const ScreenFrame& frame() const { return frame_; }

  int cursorRow() const { return frame_.cursorRow; }
  // 1 to 80, or fullRowColumn once the row is filled.
  int cursorColumn() const;
  int foreground() const { return foreground_; }
  int background() const { return background_; }
  bool keyLineShown() const { return keyLineShown_; }
  std::uint8_t attribute() const;

  void putChar(std::uint8_t character);
  void lineBreak();
  void writeItem(std::string_view text);
  void clear();
  // Each returns false, changing nothing, when an argument is out of range.
  bool setColor(int foreground, std::optional<int> background);
  bool locate(int row, int column);

  void setKeyLineShown(bool shown);
  void setCursorVisible(bool visible) { frame_.cursorVisible = visible; }
  void setCursorShape(CursorShape shape) { frame_.cursorShape = shape; }

  // For line input, which places the cursor and draws its line cell by cell.
  void setCursor(int row, int column);
  void setCell(int row, int column, std::uint8_t character);
  void scrollTextWindow();

 private:
  void drawKeyLine();
  void fillRow(int row);
  // Column fullRowColumn is kept as column 80 of the frame and a filled row.
  void placeCursor(int row, int column);

  ScreenFrame frame_;  // holds the cursor too: its place, visibility and shape
  bool rowFilled_ = false;
  int foreground_ = 7;
  int background_ = 0;
  bool keyLineShown_ = false;
};

}  // namespace quorvath::console
