// The display on a real console screen buffer, read back cell by cell.

#include "windows/console_display.h"

#include <array>
#include <string>

#include "console_test_handles.h"

namespace quorvath::windows {
namespace {

using ConsoleDisplayTest = ConsoleHandles;

// Takes the screen model's row and column, which count from 1, while the console counts from 0:
// (25, 80) is read at X 79, Y 24. The region's edges are inclusive, so equal corners mean one
// cell.
CHAR_INFO cellAt(HANDLE screen, int row, int column) {
  CHAR_INFO cell{};
  SMALL_RECT region{static_cast<SHORT>(column - 1), static_cast<SHORT>(row - 1),
                    static_cast<SHORT>(column - 1), static_cast<SHORT>(row - 1)};
  EXPECT_TRUE(ReadConsoleOutputW(screen, &cell, COORD{1, 1}, COORD{0, 0}, &region));
  return cell;
}

// Overwrites columns 1 to 3 of a row straight in the console buffer. The display is not told, so
// its idea of the screen no longer matches what is there.
void scribble(HANDLE screen, int row) {
  DWORD written = 0;
  WriteConsoleOutputCharacterW(screen, L"ZZZ", 3, COORD{0, static_cast<SHORT>(row - 1)}, &written);
}

console::ScreenFrame frameWith(int row, int column, console::Cell cell) {
  console::ScreenFrame frame;
  frame.at(row, column) = cell;
  return frame;
}

TEST_F(ConsoleDisplayTest, CellsAreWrittenAsGlyphsInTheirAttributes) {
  ConsoleDisplay display(screen_);
  console::ScreenFrame frame;
  frame.at(1, 1) = {'A', 0x1E};
  frame.at(12, 40) = {3, 0x04};
  frame.at(25, 80) = {176, 0xCF};
  display.present(frame);
  struct Case {
    std::string name;
    int row;
    int column;
    WCHAR glyph;
    WORD attribute;
  };
  for (const Case& c :
       {Case{"top left", 1, 1, L'A', 0x1E}, Case{"a heart", 12, 40, 0x2665, 0x04},
        Case{"bottom right, blinking", 25, 80, 0x2591, 0xCF}, Case{"a blank", 2, 2, L' ', 0x07}}) {
    SCOPED_TRACE(c.name);
    const CHAR_INFO cell = cellAt(screen_, c.row, c.column);
    EXPECT_EQ(cell.Char.UnicodeChar, c.glyph);
    // The low byte holds the colours; the bits above it are flags the frame has no say in.
    EXPECT_EQ(cell.Attributes & 0xFF, c.attribute);
  }
}

TEST_F(ConsoleDisplayTest, TheCursorStandsWhereTheFrameHasIt) {
  ConsoleDisplay display(screen_);
  console::ScreenFrame frame;
  frame.cursorRow = 10;
  frame.cursorColumn = 5;
  frame.cursorVisible = true;
  frame.cursorShape = console::CursorShape::HalfBlock;
  display.present(frame);
  CONSOLE_SCREEN_BUFFER_INFO info{};
  ASSERT_TRUE(GetConsoleScreenBufferInfo(screen_, &info));
  // The frame's row 10, column 5 is Y 9, X 4 for the console.
  EXPECT_EQ(info.dwCursorPosition.X, 4);
  EXPECT_EQ(info.dwCursorPosition.Y, 9);
  CONSOLE_CURSOR_INFO cursor{};
  ASSERT_TRUE(GetConsoleCursorInfo(screen_, &cursor));
  EXPECT_TRUE(cursor.bVisible);
  // The console measures the cursor as a percentage of the cell's height.
  EXPECT_EQ(cursor.dwSize, 50U);

  // No cell changes between the two frames, so the cursor must be brought up to date even when
  // there is no row to write. Its size is set even while it is hidden.
  frame.cursorVisible = false;
  frame.cursorShape = console::CursorShape::Underline;
  display.present(frame);
  ASSERT_TRUE(GetConsoleCursorInfo(screen_, &cursor));
  EXPECT_FALSE(cursor.bVisible);
  EXPECT_EQ(cursor.dwSize, 25U);
}

TEST_F(ConsoleDisplayTest, OnlyChangedRowsAreWrittenAndARedrawWritesThemAll) {
  ConsoleDisplay display(screen_);
  console::ScreenFrame frame = frameWith(3, 1, {'a', 0x07});
  display.present(frame);
  // Drawn over behind the display's back: an unchanged row is not written again...
  scribble(screen_, 3);
  // Row 3 stays as it was in the last frame, so the display has no reason to touch it, and the Z
  // drawn over it survives.
  frame.at(10, 1) = {'b', 0x07};
  display.present(frame);
  EXPECT_EQ(cellAt(screen_, 3, 1).Char.UnicodeChar, L'Z');
  EXPECT_EQ(cellAt(screen_, 10, 1).Char.UnicodeChar, L'b');
  // ...until a resize says the console's content cannot be trusted.
  display.redraw();
  // No new frame was presented: the redraw works from the last one. The blank in column 2 shows
  // that the whole row is written, not just the cell that was once set.
  EXPECT_EQ(cellAt(screen_, 3, 1).Char.UnicodeChar, L'a');
  EXPECT_EQ(cellAt(screen_, 3, 2).Char.UnicodeChar, L' ');
}

TEST_F(ConsoleDisplayTest, ABufferSmallerThanTheScreenIsMadeLargeEnough) {
  CONSOLE_SCREEN_BUFFER_INFO before{};
  ASSERT_TRUE(GetConsoleScreenBufferInfo(screen_, &before));
  const SMALL_RECT smallWindow{0, 0, 39, 9};
  // The window has to shrink first, because a console refuses a buffer smaller than its window.
  // Edges 0 to 39 and 0 to 9 are inclusive, which makes 40 by 10.
  SetConsoleWindowInfo(screen_, TRUE, &smallWindow);
  if (!SetConsoleScreenBufferSize(screen_, COORD{40, 10})) {
    GTEST_SKIP() << "this console keeps its buffer at least as large as its window";
  }
  ConsoleDisplay display(screen_);
  // The far corner is the cell that a 40 by 10 buffer could not hold.
  display.present(frameWith(25, 80, {'z', 0x07}));
  CONSOLE_SCREEN_BUFFER_INFO after{};
  ASSERT_TRUE(GetConsoleScreenBufferInfo(screen_, &after));
  EXPECT_GE(after.dwSize.X, 80);
  EXPECT_GE(after.dwSize.Y, 25);
  EXPECT_EQ(cellAt(screen_, 25, 80).Char.UnicodeChar, L'z');
}

}  // namespace
}  // namespace quorvath::windows
