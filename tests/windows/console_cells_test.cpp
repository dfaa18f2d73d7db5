// The screen model's cells, cursor and colours as the console takes them.

#include "windows/console_cells.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace quorvath::windows {
namespace {

// Codes below 32 and code 127 are control characters in plain ASCII but have pictures in code page
// 437, so a numeric cast to UTF-16 would be wrong for them as well as for the codes above 127.
TEST(ConsoleCells, CharactersAreTheirCp437GlyphsInUtf16) {
  struct Case {
    std::string name;
    std::uint8_t code;
    WCHAR glyph;
  };
  const std::vector<Case> cases = {
      {"letter", 'A', L'A'},
      {"blank", ' ', L' '},
      {"code 0 shows as a blank", 0, L' '},
      {"heart, code 3", 3, 0x2665},
      {"house, code 127", 127, 0x2302},
      {"e acute, code 130", 130, 0x00E9},
      {"light shade, code 176", 176, 0x2591},
      {"no-break space, code 255", 255, 0x00A0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(charInfoOf({c.code, 0x07}).Char.UnicodeChar, c.glyph);
  }
}

// The low four bits are the foreground and the high four the background, in the console's own bit
// order. For 0x1A the 1 is a blue background and the A is green plus intensity. The top bit, which
// blinks on a PC text screen, comes out as a bright background, as in 0xF0.
TEST(ConsoleCells, TheAttributeByteIsTheConsoleAttribute) {
  struct Case {
    std::string name;
    std::uint8_t attribute;
    WORD console;
  };
  const std::vector<Case> cases = {
      {"light grey on black", 0x07, FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE},
      {"light green on blue", 0x1A, FOREGROUND_GREEN | FOREGROUND_INTENSITY | BACKGROUND_BLUE},
      {"brown", 0x06, FOREGROUND_RED | FOREGROUND_GREEN},
      {"yellow on red", 0x4E,
       FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_INTENSITY | BACKGROUND_RED},
      {"blinking black on light grey", 0xF0,
       BACKGROUND_RED | BACKGROUND_GREEN | BACKGROUND_BLUE | BACKGROUND_INTENSITY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(charInfoOf({'x', c.attribute}).Attributes, c.console);
  }
}

TEST(ConsoleCells, RowsAreFilledInOrder) {
  console::ScreenFrame frame;
  frame.at(2, 1) = {'a', 0x1E};
  frame.at(2, 80) = {'b', 0x07};
  frame.at(3, 1) = {'c', 0x70};
  // Room for two rows of 80. Row r, column c lands at (r - 2) * 80 + c - 1, so (2, 80) is cell 79
  // and (3, 1) is cell 80.
  std::array<CHAR_INFO, 160> cells{};
  fillRows(frame, 2, 3, cells);
  EXPECT_EQ(cells[0].Char.UnicodeChar, L'a');
  EXPECT_EQ(cells[0].Attributes, 0x1E);
  EXPECT_EQ(cells[79].Char.UnicodeChar, L'b');
  EXPECT_EQ(cells[80].Char.UnicodeChar, L'c');
  EXPECT_EQ(cells[80].Attributes, 0x70);
  // The array starts zeroed, so a space here shows that blank cells are filled in too, not
  // skipped.
  EXPECT_EQ(cells[81].Char.UnicodeChar, L' ');
}

TEST(ConsoleCells, CursorShapes) {
  EXPECT_LT(cursorHeightOf(console::CursorShape::Underline),
            cursorHeightOf(console::CursorShape::HalfBlock));
  EXPECT_EQ(cursorHeightOf(console::CursorShape::HalfBlock), 50U);
}

TEST(ConsoleCells, ThePaletteIsTheCgaOneInAttributeOrder) {
  // Brown, not dark yellow, is the one irregular colour of the CGA.
  EXPECT_EQ(cgaPalette()[6], RGB(0xAA, 0x55, 0x00));
  // The console constants serve as indexes: blue is 1, red is 4 and intensity alone is 8, so this
  // also pins the order of the entries.
  EXPECT_EQ(cgaPalette()[FOREGROUND_BLUE], RGB(0x00, 0x00, 0xAA));
  EXPECT_EQ(cgaPalette()[FOREGROUND_RED], RGB(0xAA, 0x00, 0x00));
  EXPECT_EQ(cgaPalette()[FOREGROUND_INTENSITY], RGB(0x55, 0x55, 0x55));
  EXPECT_EQ(cgaPalette()[15], RGB(0xFF, 0xFF, 0xFF));
}

}  // namespace
}  // namespace quorvath::windows
