// The terminal emulator the renderer tests (and the end-to-end tests) read back with.

#include "support/terminals/vterm_screen.h"

#include <gtest/gtest.h>

namespace quorvath::testing {
namespace {

// E2, 98 and BA are the bytes of U+263A, one in each feed. The expected row has seven blanks to
// fill its ten cells; text() drops them and keeps the newline before the empty second row.
TEST(VtermScreen, HoldsBackAUtf8CharacterSplitAcrossFeeds) {
  VtermScreen terminal(2, 10);
  terminal.feed("A\xE2");
  terminal.feed("\x98");
  // Two literals, since in "\xBAB" the B would be read as a further hex digit.
  terminal.feed(
      "\xBA"
      "B");
  EXPECT_EQ(terminal.cell(1, 1).character, U'A');
  EXPECT_EQ(terminal.cell(1, 2).character, U'\u263A');
  EXPECT_EQ(terminal.cell(1, 3).character, U'B');
  EXPECT_EQ(terminal.rowText(1), "A\u263AB       ");
  EXPECT_EQ(terminal.text(), "A\u263AB\n");
}

TEST(VtermScreen, CursorPositionVisibilityAndShape) {
  VtermScreen terminal;
  EXPECT_TRUE(terminal.cursor().visible);
  terminal.feed("\x1b[19;17H\x1b[?25l");
  EXPECT_EQ(terminal.cursor().row, 19);
  EXPECT_EQ(terminal.cursor().column, 17);
  EXPECT_FALSE(terminal.cursor().visible);
  // Style 3 is a blinking underline and the 2 further down a steady block, so shape and blinking
  // both change.
  terminal.feed("\x1b[3 q\x1b[?25h");
  EXPECT_TRUE(terminal.cursor().visible);
  EXPECT_EQ(terminal.cursor().shape, VtermCursorShape::Underline);
  EXPECT_TRUE(terminal.cursor().blinking);
  terminal.feed("\x1b[2 q");
  EXPECT_EQ(terminal.cursor().shape, VtermCursorShape::Block);
  EXPECT_FALSE(terminal.cursor().blinking);
}

TEST(VtermScreen, ColoursBlinkBellsAndScrolling) {
  VtermScreen terminal(3, 10);
  // 93 is bright yellow, index 8 + 3 = 11, and 170, 85, 0 is aa5500 in hex.
  terminal.feed("\x1b[5;93;44mX\x1b[0;38;2;170;85;0;48;5;19mY\x1b[0mZ\a\a");
  const VtermCell x = terminal.cell(1, 1);
  EXPECT_EQ(x.foreground, VtermColour::indexed(11));
  EXPECT_EQ(x.background, VtermColour::indexed(4));
  EXPECT_TRUE(x.blink);
  const VtermCell y = terminal.cell(1, 2);
  EXPECT_EQ(describe(y.foreground), "#aa5500");
  EXPECT_EQ(describe(y.background), "idx 19");
  EXPECT_FALSE(y.blink);
  EXPECT_EQ(describe(terminal.cell(1, 3).foreground), "default");
  EXPECT_EQ(terminal.bells(), 2);
  EXPECT_EQ(terminal.scrolledOffLines(), 0);
  // From row 1 of 3, two line feeds reach the bottom row and the third pushes one line off the
  // top.
  terminal.feed("\r\n\n\n");
  EXPECT_EQ(terminal.scrolledOffLines(), 1);
}

TEST(VtermScreen, Resize) {
  VtermScreen terminal;
  terminal.feed("\x1b[2;2Hq");
  terminal.resize(20, 60);
  EXPECT_EQ(terminal.rows(), 20);
  EXPECT_EQ(terminal.columns(), 60);
  EXPECT_EQ(terminal.cell(2, 2).character, U'q');
}

}  // namespace
}  // namespace quorvath::testing
