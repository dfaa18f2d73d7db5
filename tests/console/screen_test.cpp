// The screen model's rules: the full-row column, line breaks, the fit rule, scrolling of the
// text window only, colours and the refused arguments.

#include "console/screen.h"

#include <gtest/gtest.h>

#include <string>

#include "support/screens/golden.h"

namespace quorvath::console {
namespace {

using testing::rowText;
using testing::trimmed;

// A fresh screen is put into a known state, something is done to it, and then the cursor, the
// characters or the attributes are compared. Text reaches it as items: an item that does not fit
// in the rest of its row begins on the next, and one longer than a row wraps. Rows 1 to 24 form
// the window that scrolls, while row 25 stays put and can hold the key line. The cursor kept by
// the model can stand at column 81, which means that the row is full and nothing has moved on yet.
std::string row(const Screen& screen, int r) {
  return trimmed(rowText(screen.frame(), r));
}

// The whole text is one item, so the fit rule judges it as a unit; characters that should flow
// singly must be passed one by one.
void printText(Screen& screen, std::string_view text) {
  screen.writeItem(text);
}

// The break is a separate step after the item, which matters on a full row: it takes the cursor to
// the next row once, not twice.
void printLine(Screen& screen, std::string_view text) {
  screen.writeItem(text);
  screen.lineBreak();
}

// Column 81 is allowed here for a full row, though locate does not accept it.
struct Position {
  int row;
  int column;
};

struct CursorCase {
  const char* name;
  Position start;
  // A plain function pointer is enough, because the lambdas in the table capture nothing and
  // convert to it.
  void (*act)(Screen&);
  Position end;
};

TEST(ScreenCursor, FollowsTheRowAndItemRules) {
  // An item fits when its last character lands on column 80 at the latest: Bye-bye! has 8, so from
  // 73 it ends on 80 and stays, while from 76 it would end on 83 and moves. A text of 100 fills
  // one row and leaves 20 for the next, hence column 21.
  const CursorCase cases[] = {
      {"80 characters fill the row",
       {1, 1},
       [](Screen& s) { printText(s, std::string(80, 'a')); },
       {1, 81}},
      {"an empty line after a full row moves one row only",
       {1, 1},
       [](Screen& s) {
         printText(s, std::string(80, 'a'));
         printLine(s, "");
       },
       {2, 1}},
      {"a character after a full row starts the next row",
       {1, 1},
       [](Screen& s) {
         printText(s, std::string(80, 'a'));
         printText(s, "x");
       },
       {2, 2}},
      {"an 80-character line ends at column 1 of the next row",
       {1, 1},
       [](Screen& s) { printLine(s, std::string(80, 'a')); },
       {2, 1}},
      {"an item that does not fit moves to the next row",
       {3, 76},
       [](Screen& s) { printLine(s, "Bye-bye!"); },
       {5, 1}},
      {"an item that fits exactly stays",
       {3, 73},
       [](Screen& s) { printText(s, "Bye-bye!"); },
       {3, 81}},
      {"an empty item always fits", {3, 81}, [](Screen& s) { printText(s, ""); }, {3, 81}},
      {"a long text from column 1 wraps in place",
       {1, 1},
       [](Screen& s) { printText(s, std::string(100, 'b')); },
       {2, 21}},
      {"a long text from a later column moves first, then wraps",
       {3, 5},
       [](Screen& s) { printText(s, std::string(100, 'b')); },
       {5, 21}},
      {"240 single dots from row 13 fill three rows",
       {13, 1},
       [](Screen& s) {
         // Each dot is an item of its own, and 240 of them are three rows of 80; row 16 is not
         // entered until something more is written.
         for (int i = 0; i < 240; ++i) printText(s, ".");
       },
       {15, 81}},
      {"a line break on row 24 stays on row 24",
       {24, 5},
       [](Screen& s) { s.lineBreak(); },
       {24, 1}},
      {"a line break on row 25 goes to row 24", {25, 1}, [](Screen& s) { s.lineBreak(); }, {24, 1}},
      {"clearing goes to row 1, column 1", {12, 40}, [](Screen& s) { s.clear(); }, {1, 1}},
  };
  for (const CursorCase& c : cases) {
    SCOPED_TRACE(c.name);
    Screen screen;
    screen.clear();
    ASSERT_TRUE(screen.locate(c.start.row, std::min(c.start.column, 80)));
    // locate goes no further than column 80, so a start at 81 is reached by writing one character
    // there.
    if (c.start.column == 81) printText(screen, std::string(80 - 79, 'z'));
    c.act(screen);
    EXPECT_EQ(screen.cursorRow(), c.end.row);
    EXPECT_EQ(screen.cursorColumn(), c.end.column);
  }
}

TEST(ScreenCursor, ShownAtColumn80WhenTheRowIsFull) {
  Screen screen;
  screen.clear();
  printText(screen, std::string(80, 'a'));
  // The model's own column is 81 here, but the frame keeps its cursor within the row.
  EXPECT_EQ(screen.frame().cursorColumn, 80);
  EXPECT_EQ(screen.frame().cursorRow, 1);
}

TEST(ScreenText, LongTextWrapsAtColumn80) {
  Screen screen;
  screen.clear();
  printText(screen, std::string(80, 'a') + "bc");
  EXPECT_EQ(row(screen, 1), std::string(80, 'a'));
  EXPECT_EQ(row(screen, 2), "bc");
}

TEST(ScreenText, AnItemThatDoesNotFitIsWrittenWholeOnTheNextRow) {
  Screen screen;
  screen.clear();
  ASSERT_TRUE(screen.locate(3, 76));
  // Only columns 76 to 80 are free, five for eight characters, and the item must not be split.
  printLine(screen, "Bye-bye!");
  EXPECT_EQ(row(screen, 3), "");
  EXPECT_EQ(row(screen, 4), "Bye-bye!");
}

TEST(ScreenScroll, MovesRows1To24AndKeepsRow25) {
  Screen screen;
  screen.clear();
  for (int r = 1; r <= 24; ++r) {
    // Placed with locate, not with line breaks, so that nothing scrolls while the rows are filled.
    ASSERT_TRUE(screen.locate(r, 1));
    printText(screen, "row " + std::to_string(r));
  }
  ASSERT_TRUE(screen.locate(25, 1));
  printText(screen, "bottom");
  ASSERT_TRUE(screen.locate(24, 10));
  // Changed after the rows are written, so only the row that the scroll brings in can have this
  // attribute: background 1 in the high digit, foreground 10 in the low.
  ASSERT_TRUE(screen.setColor(10, 1));
  screen.lineBreak();
  EXPECT_EQ(row(screen, 1), "row 2");
  EXPECT_EQ(row(screen, 23), "row 24");
  EXPECT_EQ(row(screen, 24), "");
  EXPECT_EQ(screen.frame().at(24, 1).attribute, 0x1A) << "the new row takes the current colours";
  EXPECT_EQ(row(screen, 25), "bottom");
}

TEST(ScreenScroll, TextOnRow25ScrollsAtItsFirstLineBreak) {
  Screen screen;
  screen.clear();
  ASSERT_TRUE(screen.locate(1, 1));
  printText(screen, "top");
  ASSERT_TRUE(screen.locate(25, 1));
  // The break on row 25 scrolls the window and puts the cursor on row 24; the text just written
  // lies outside the window and stays.
  printLine(screen, "on 25");
  EXPECT_EQ(row(screen, 25), "on 25");
  EXPECT_EQ(row(screen, 1), "");
  EXPECT_EQ(screen.cursorRow(), 24);
  EXPECT_EQ(screen.cursorColumn(), 1);
}

struct ColorCase {
  const char* name;
  int foreground;
  std::optional<int> background;
  // The low four bits hold the foreground modulo 16, the next three the background modulo 8, and
  // the top bit is set for foregrounds from 16 up. For 16 on 15 that is 0x00 + 0x70 + 0x80 = 0xF0.
  std::uint8_t attribute;
};

TEST(ScreenColor, AttributeFromForegroundAndBackground) {
  const ColorCase cases[] = {
      {"start colours", 7, 0, 0x07},
      {"blinking black on light grey", 16, 15, 0xF0},
      {"light grey on light grey", 7, 15, 0x77},
      {"black on black", 0, 0, 0x00},
      {"light green on blue", 10, 1, 0x1A},
      {"bright white blinking", 31, 0, 0x8F},
  };
  for (const ColorCase& c : cases) {
    SCOPED_TRACE(c.name);
    Screen screen;
    ASSERT_TRUE(screen.setColor(c.foreground, c.background));
    EXPECT_EQ(screen.attribute(), c.attribute);
    printLine(screen, " ");
    EXPECT_EQ(screen.frame().at(1, 1).attribute, c.attribute) << "a written blank";
  }
}

TEST(ScreenColor, StartsLightGreyOnBlackAndOldCellsKeepTheirColours) {
  Screen screen;
  EXPECT_EQ(screen.attribute(), 0x07);
  screen.clear();
  printText(screen, "a");
  ASSERT_TRUE(screen.setColor(14, 1));
  printText(screen, "b");
  EXPECT_EQ(screen.frame().at(1, 1).attribute, 0x07);
  EXPECT_EQ(screen.frame().at(1, 2).attribute, 0x1E);
}

TEST(ScreenColor, ForegroundAloneKeepsTheBackground) {
  Screen screen;
  ASSERT_TRUE(screen.setColor(10, 1));
  // No background given means that the old one stays, so 1 remains beside the new 14.
  ASSERT_TRUE(screen.setColor(14, std::nullopt));
  EXPECT_EQ(screen.attribute(), 0x1E);
}

TEST(ScreenColor, ClearScreenUsesTheCurrentColours) {
  Screen screen;
  ASSERT_TRUE(screen.setColor(10, 1));
  screen.clear();
  // The first and the last cell stand for the whole screen, row 25 included.
  EXPECT_EQ(screen.frame().at(1, 1).attribute, 0x1A);
  EXPECT_EQ(screen.frame().at(25, 80).attribute, 0x1A);
}

TEST(ScreenRefusals, ChangeNothing) {
  struct Refused {
    const char* name;
    bool (*call)(Screen&);
  };
  const Refused cases[] = {
      {"row 0", [](Screen& s) { return s.locate(0, 1); }},
      {"row 26", [](Screen& s) { return s.locate(26, 1); }},
      {"column 0", [](Screen& s) { return s.locate(1, 0); }},
      {"column 81", [](Screen& s) { return s.locate(1, 81); }},
      {"foreground 32", [](Screen& s) { return s.setColor(32, std::nullopt); }},
      {"foreground -1", [](Screen& s) { return s.setColor(-1, std::nullopt); }},
      {"background 16", [](Screen& s) { return s.setColor(0, 16); }},
      {"row 25 under the key line",
       [](Screen& s) {
         // Row 25 is refused only while the key line is there; showing the line does not move the
         // cursor, so the checks below still hold.
         s.setKeyLineShown(true);
         return s.locate(25, 80);
       }},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.name);
    Screen screen;
    screen.clear();
    // Position and colours differ from those of a new screen, so a refusal that reset them would
    // be noticed as well.
    ASSERT_TRUE(screen.locate(3, 4));
    ASSERT_TRUE(screen.setColor(12, 2));
    const std::uint8_t attribute = screen.attribute();
    EXPECT_FALSE(c.call(screen));
    EXPECT_EQ(screen.cursorRow(), 3);
    EXPECT_EQ(screen.cursorColumn(), 4);
    EXPECT_EQ(screen.attribute(), attribute);
  }
}

TEST(ScreenKeyLine, ShowsTenFieldsAndSurvivesClearing) {
  Screen screen;
  screen.clear();
  EXPECT_TRUE(screen.locate(25, 80));
  ASSERT_TRUE(screen.locate(2, 3));
  screen.setKeyLineShown(true);
  // Compared untrimmed, since ten fields of eight columns fill all 80.
  EXPECT_EQ(rowText(screen.frame(), 25),
            "1       2       3       4       5       6       7       8       9       10      ");
  EXPECT_EQ(screen.cursorRow(), 2);
  EXPECT_EQ(screen.cursorColumn(), 3);
  screen.clear();
  EXPECT_EQ(trimmed(rowText(screen.frame(), 25)).substr(0, 1), "1");
  screen.setKeyLineShown(false);
  EXPECT_EQ(row(screen, 25), "");
}

TEST(ScreenKeyLine, IsDrawnAndRemovedInTheCurrentColours) {
  Screen screen;
  screen.clear();
  ASSERT_TRUE(screen.setColor(14, 1));
  screen.setKeyLineShown(true);
  EXPECT_EQ(screen.frame().at(25, 1).attribute, 0x1E);
  EXPECT_EQ(screen.frame().at(25, 80).attribute, 0x1E);
  // A second pair of colours tells the current ones from those the line was drawn in: 0x2C against
  // 0x1E.
  ASSERT_TRUE(screen.setColor(12, 2));
  screen.setKeyLineShown(false);
  EXPECT_EQ(screen.frame().at(25, 1).attribute, 0x2C);
  EXPECT_EQ(screen.frame().at(25, 80).attribute, 0x2C);
}

}  // namespace
}  // namespace quorvath::console
