/*
 * Turns PC screen frames into terminal bytes with render and renderAll, feeds them to an emulator
 * and compares its cells and cursor with the frame. Rendered carries the picture that one
 * rendering returns into the next, so a test walks a chain of differences, and the bytes have to
 * be fed in the order they were made. Other checks read the bytes themselves, for their cost,
 * their order and the sequences in them. The restore tests feed restoreSequence to the same
 * emulator, or count its parts.
 */
#include "terminal/renderer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "pc/cp437.h"
#include "support/terminals/restore_parts.h"
#include "support/terminals/vterm_screen.h"
#include "terminal/colours.h"
#include "terminal/glyphs.h"
#include "tier_colour.h"

namespace quorvath::terminal {
namespace {

using console::Cell;
using console::CursorShape;
using console::ScreenFrame;
using testing::VtermColour;
using testing::VtermCursorShape;
using testing::VtermScreen;

// A renderer and the terminal it draws on; the terminal emulator may be larger than the size
// the renderer is told, so that a write outside that size shows up.
class Rendered {
 public:
  // An emulator dimension of zero takes the renderer's own. Told {24, 80} on an emulator of {30,
  // 100}, the renderer has six rows and twenty columns beside its area where a stray write would
  // show.
  explicit Rendered(TerminalSize size = {}, TerminalOptions options = {},
                    TerminalSize emulator = {0, 0})
      : size_(size),
        options_(options),
        terminal_(emulator.rows ? emulator.rows : size.rows,
                  emulator.columns ? emulator.columns : size.columns) {}

  // The picture goes into render and the returned one replaces it, so the next call sends the
  // difference from what the emulator has just been fed. The bytes are returned for tests that
  // check their cost or content.
  std::string show(const ScreenFrame& frame) {
    Rendering r = render(std::move(picture_), frame, size_, options_);
    picture_ = std::move(r.picture);
    terminal_.feed(r.bytes);
    return r.bytes;
  }
  // The emulator takes the new size before it is fed, as the bytes are laid out for that size.
  // renderAll gets no earlier picture, so nothing depends on what the emulator kept of the old
  // content.
  std::string resize(TerminalSize size, const ScreenFrame& frame) {
    size_ = size;
    terminal_.resize(size.rows, size.columns);
    Rendering r = renderAll(frame, size_, options_);
    picture_ = std::move(r.picture);
    terminal_.feed(r.bytes);
    return r.bytes;
  }

  // Every cell of the view shows the frame's cell at (top + row, left + column).
  void expectShows(const ScreenFrame& frame, int top = 1, int left = 1, int rows = 25,
                   int columns = 80) const {
    for (int row = 1; row <= rows; ++row) {
      for (int column = 1; column <= columns; ++column) {
        // Both sides count from 1, hence the -1: with top 7 and left 21, terminal cell (1, 1) is
        // held against frame cell (7, 21). The first wrong cell ends the comparison, since one
        // misplaced write can put a whole screen wrong.
        const std::string wrong = mismatch(row, column, frame.at(top + row - 1, left + column - 1));
        if (!wrong.empty()) {
          ADD_FAILURE() << "terminal row " << row << " column " << column << ": " << wrong << "\n"
                        << terminal_.text();
          return;
        }
      }
    }
  }

  // What differs between the terminal's cell and the PC cell, or nothing.
  std::string mismatch(int row, int column, Cell want) const {
    const auto got = terminal_.cell(row, column);
    const char32_t character = options_.glyphs == GlyphSet::Utf8
                                   ? pc::cp437CodePoint(want.character)
                                   : static_cast<char32_t>(asciiStandIn(want.character));
    std::string wrong;
    if (got.character != character) {
      wrong += "character " + std::to_string(got.character) + " for code " +
               std::to_string(want.character) + "; ";
    }
    // Bits 4 to 6 are the background, so it is one of eight colours; the top bit is blinking and
    // not a bright background. Attribute 0x8E is thus colour 14 on colour 0, blinking.
    const std::string background = describe(colourIn(options_.colours, (want.attribute >> 4) & 7));
    if (describe(got.background) != background) {
      wrong += "background " + describe(got.background) + " not " + background + "; ";
    }
    // A blank has no ink, so its foreground and blinking cannot be seen and the renderer is free
    // to leave them as they were. Comparing them would fail frames that look right.
    if (!isBlankGlyph(want.character)) {
      const std::string foreground = describe(colourIn(options_.colours, want.attribute & 15));
      if (describe(got.foreground) != foreground) {
        wrong += "foreground " + describe(got.foreground) + " not " + foreground + "; ";
      }
      if (got.blink != ((want.attribute & 0x80) != 0)) wrong += "blink; ";
    }
    // Bold is wrong for every attribute: the bright foregrounds 8 to 15 have to arrive as colours,
    // not as a heavier face.
    if (got.bold) wrong += "bold; ";
    return wrong;
  }

  const VtermScreen& terminal() const { return terminal_; }
  const TerminalPicture& picture() const { return picture_; }
  const TerminalOptions& options() const { return options_; }

 private:
  TerminalSize size_;
  TerminalOptions options_;
  VtermScreen terminal_;
  // What the renderer takes the terminal to hold. It must change together with what terminal_ is
  // fed, or the next difference starts from the wrong content.
  TerminalPicture picture_;
};

// Every code and attribute somewhere on the screen.
ScreenFrame patternFrame() {
  ScreenFrame frame;
  for (int i = 0; i < console::screenRows * console::screenColumns; ++i) {
    // Since 7 is odd, 256 cells in a row run through all 256 attributes as well as all codes.
    // Adding i / 256 shifts the pairing each round: code 0 has attribute 0 at cell 0, and
    // attribute (1792 + 1) % 256 = 1 at cell 256.
    frame.cells[static_cast<std::size_t>(i)] = Cell{
        static_cast<std::uint8_t>(i % 256), static_cast<std::uint8_t>((i * 7 + i / 256) % 256)};
  }
  return frame;
}

// The default is grey on black. The cursor fields keep the defaults of ScreenFrame, so tests that
// need a cursor set them afterwards.
ScreenFrame blankFrame(std::uint8_t attribute = 0x07) {
  ScreenFrame frame;
  for (Cell& cell : frame.cells) cell = Cell{' ', attribute};
  return frame;
}

void putText(ScreenFrame& frame, int row, int column, std::string_view text,
             std::uint8_t attribute = 0x07) {
  // The text does not wrap, so the caller keeps it within the row. Characters are taken as PC
  // codes: "\xC9" becomes code 201 even where char is signed.
  for (char c : text) frame.at(row, column++) = Cell{static_cast<std::uint8_t>(c), attribute};
}

// A deterministic stream of numbers for the edit sequences.
struct Lcg {
  std::uint32_t state;
  std::uint32_t next() {
    // Unsigned arithmetic wraps at 32 bits, which is well defined and the same everywhere. The low
    // eight bits are dropped because they repeat quickly: multiplier and increment are both odd,
    // so the lowest bit just alternates, and the callers' % 2 would too.
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  }
};

TEST(Renderer, FirstFrameDrawsEveryCellInEveryTierAndGlyphSet) {
  struct Case {
    const char* name;
    TerminalOptions options;
  };
  const Case cases[] = {
      {"16 colours", {ColourTier::Ansi16, GlyphSet::Utf8, CursorDialect::Decscusr}},
      {"256 colours", {ColourTier::Indexed256, GlyphSet::Utf8, CursorDialect::Decscusr}},
      {"24-bit", {ColourTier::TrueColour, GlyphSet::Utf8, CursorDialect::Decscusr}},
      {"ASCII", {ColourTier::Ansi16, GlyphSet::Ascii, CursorDialect::LinuxConsole}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rendered rendered({}, c.options);
    const ScreenFrame frame = patternFrame();
    rendered.show(frame);
    rendered.expectShows(frame);
    EXPECT_FALSE(rendered.terminal().cursor().visible);
    // The frame fills the last column of the last row. Were the terminal to wrap after that cell,
    // it would scroll and push the first line off.
    EXPECT_EQ(rendered.terminal().scrolledOffLines(), 0);
  }
}

TEST(Renderer, AnUnchangedFrameSendsNothing) {
  // Drawing with the cursor shown may hide it and show it again; an unchanged frame must not send
  // even that.
  for (bool cursorVisible : {false, true}) {
    SCOPED_TRACE(cursorVisible);
    Rendered rendered;
    ScreenFrame frame = patternFrame();
    frame.cursorVisible = cursorVisible;
    frame.cursorRow = 19;
    frame.cursorColumn = 17;
    EXPECT_NE(rendered.show(frame), "");
    EXPECT_EQ(rendered.show(frame), "");
    // Flipping the lowest bit is sure to give another code, here 163 for 162, and neither of them
    // is a blank whose change could go unseen.
    frame.at(3, 3).character ^= 1;
    EXPECT_NE(rendered.show(frame), "");
    EXPECT_EQ(rendered.show(frame), "");
  }
}

TEST(Renderer, BlanksThatDifferOnlyInTheirInvisibleForegroundAreNotRedrawn) {
  Rendered rendered;
  ScreenFrame frame = blankFrame(0x07);
  rendered.show(frame);
  for (Cell& cell : frame.cells) cell.attribute = 0x8E;  // blinking yellow, same black background
  frame.at(1, 1).character = 0;                          // NUL shows as a blank too
  EXPECT_EQ(rendered.show(frame), "");
  frame.at(1, 2).attribute = 0x17;  // a blue background can be seen
  EXPECT_NE(rendered.show(frame), "");
  // The untouched blanks still hold their old grey foreground on the terminal. That passes,
  // because mismatch compares just the background of a blank.
  rendered.expectShows(frame);
}

TEST(Renderer, SequencesOfEditsStayFaithful) {
  struct Case {
    const char* name;
    TerminalOptions options;
    std::uint32_t seed;
  };
  const Case cases[] = {
      {"16 colours", {ColourTier::Ansi16, GlyphSet::Utf8, CursorDialect::Decscusr}, 1},
      {"256 colours", {ColourTier::Indexed256, GlyphSet::Utf8, CursorDialect::Decscusr}, 2},
      {"24-bit", {ColourTier::TrueColour, GlyphSet::Utf8, CursorDialect::Decscusr}, 3},
      {"ASCII", {ColourTier::Ansi16, GlyphSet::Ascii, CursorDialect::Decscusr}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rendered rendered({}, c.options);
    ScreenFrame frame = blankFrame();
    // Each case has a fixed seed, so the case name and step in a failure's trace are enough to get
    // the same frame again.
    Lcg random{c.seed};
    for (int step = 0; step < 300; ++step) {
      SCOPED_TRACE(step);
      // A few scattered cells, a run along a row, or a whole-row change, with few colours so
      // that neighbouring cells often share them.
      const int kind = static_cast<int>(random.next() % 4);
      const int row = static_cast<int>(random.next() % 25) + 1;
      const int column = static_cast<int>(random.next() % 80) + 1;
      // A third of the edits take any attribute; the others are 0x07 or 0x17, grey on black or on
      // blue. The second group gives the shared colours that let the renderer save colour changes.
      const std::uint8_t attribute = static_cast<std::uint8_t>(
          (random.next() % 3 == 0) ? random.next() % 256 : 0x07 + 0x10 * (random.next() % 2));
      // Kinds 2 and 3 both ask for 80 cells and the loop cuts them at column + i <= 80. From
      // column 30 that is 51 cells: columns 1 to 51 for kind 2, and 30 to 80 for kind 3.
      const int length = kind == 0 ? 1 : kind == 1 ? static_cast<int>(random.next() % 12) + 1 : 80;
      for (int i = 0; i < length && column + i <= 80; ++i) {
        // A quarter of the cells are made spaces on purpose, so that runs are broken by blanks,
        // where the renderer may keep the current foreground.
        const std::uint8_t character =
            static_cast<std::uint8_t>(random.next() % 4 == 0 ? ' ' : random.next() % 256);
        frame.at(row, kind == 2 ? i + 1 : column + i) = Cell{character, attribute};
      }
      frame.cursorVisible = random.next() % 2 == 0;
      frame.cursorShape = random.next() % 2 == 0 ? CursorShape::Underline : CursorShape::HalfBlock;
      frame.cursorRow = static_cast<int>(random.next() % 25) + 1;
      frame.cursorColumn = static_cast<int>(random.next() % 80) + 1;
      rendered.show(frame);
      rendered.expectShows(frame);
      const auto cursor = rendered.terminal().cursor();
      EXPECT_EQ(cursor.visible, frame.cursorVisible);
      // A hidden cursor has no visible place or shape, so the renderer need not bring it to the
      // frame's position and nothing is compared.
      if (frame.cursorVisible) {
        EXPECT_EQ(cursor.row, frame.cursorRow);
        EXPECT_EQ(cursor.column, frame.cursorColumn);
        EXPECT_EQ(cursor.shape, frame.cursorShape == CursorShape::Underline
                                    ? VtermCursorShape::Underline
                                    : VtermCursorShape::Block);
      }
      // Sending the same frame again finds a picture that lags behind the terminal, even when the
      // cells just compared were right.
      EXPECT_EQ(rendered.show(frame), "");
      // Every step builds on the frame before, so after one failure the later steps would mostly
      // repeat it.
      if (::testing::Test::HasFailure()) return;
    }
    EXPECT_EQ(rendered.terminal().scrolledOffLines(), 0);
  }
}

TEST(Renderer, TypingAtTheCursorSendsOnlyTheCharacter) {
  Rendered rendered;
  ScreenFrame frame = blankFrame();
  putText(frame, 19, 15, "? ");
  frame.cursorRow = 19;
  frame.cursorColumn = 17;
  frame.cursorVisible = true;
  rendered.show(frame);
  for (char c : std::string_view("12.5")) {
    frame.at(19, frame.cursorColumn) = Cell{static_cast<std::uint8_t>(c), 0x07};
    ++frame.cursorColumn;
    // Writing a character moves the terminal's cursor one column right, which is just where the
    // frame now wants it. So no move, colour, hiding or synchronizing may be sent along.
    EXPECT_EQ(rendered.show(frame), std::string(1, c));
  }
  // Backspace over the last character: blank it, one column back.
  --frame.cursorColumn;
  frame.at(19, frame.cursorColumn) = Cell{' ', 0x07};
  // After four characters the terminal's cursor is at column 21. The first \b goes to 20, the
  // space blanks that cell but steps back to 21, and the second \b returns to 20.
  EXPECT_EQ(rendered.show(frame), "\b \b");
  rendered.expectShows(frame);
  EXPECT_EQ(rendered.terminal().cursor().column, 20);
}

TEST(Renderer, PacedDotsWithTheCursorHiddenAreOneByteEach) {
  Rendered rendered;
  ScreenFrame frame = blankFrame();
  frame.cursorRow = 13;
  rendered.show(frame);
  std::size_t total = 0;
  for (int i = 0; i < 240; ++i) {
    frame.at(13 + i / 80, i % 80 + 1) = Cell{'.', 0x0E};
    // The frame's cursor runs one cell ahead of the dots: after the dot at row 13, column 80 (i =
    // 79) it is at row 14, column 1.
    frame.cursorRow = 13 + (i + 1) / 80;
    frame.cursorColumn = (i + 1) % 80 + 1;
    const std::string bytes = rendered.show(frame);
    total += bytes.size();
    // Dots 0, 80 and 160 start a row and may need a move, the first a colour too. The others
    // continue where the terminal's cursor already stands.
    if (i > 0 && i % 80 != 0) {
      EXPECT_EQ(bytes, ".") << i;
    }
  }
  rendered.expectShows(frame);
  // The bound is one byte for each of the 240 dots plus 16 spare bytes for each of the three row
  // starts, 288 in all.
  EXPECT_LT(total, 240u + 3 * 16u);
}

TEST(Renderer, OneChangedCellCostsAMoveAndTheCell) {
  Rendered rendered;
  ScreenFrame frame = patternFrame();
  rendered.show(frame);
  frame.at(12, 40) = Cell{'Z', frame.at(12, 39).attribute};
  const std::string bytes = rendered.show(frame);
  // An absolute move such as Esc [12;40H is 8 bytes, which leaves 16 for the colours and the
  // letter. Redrawing the row, at a byte or more for each of 80 cells, would break the bound.
  EXPECT_LE(bytes.size(), 24u) << bytes;
  rendered.expectShows(frame);
}

TEST(Renderer, CursorShapesAndVisibility) {
  struct Case {
    const char* name;
    CursorDialect dialect;
    CursorShape shape;
    std::string_view sequence;
  };
  const Case cases[] = {
      {"underline", CursorDialect::Decscusr, CursorShape::Underline, "\x1b[3 q"},
      {"half block", CursorDialect::Decscusr, CursorShape::HalfBlock, "\x1b[1 q"},
      {"console underline", CursorDialect::LinuxConsole, CursorShape::Underline, "\x1b[?2c"},
      {"console half block", CursorDialect::LinuxConsole, CursorShape::HalfBlock, "\x1b[?4c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rendered rendered({}, {ColourTier::Ansi16, GlyphSet::Utf8, c.dialect});
    ScreenFrame frame = blankFrame();
    // The blank frame goes out first with the cursor hidden, so that the next bytes are about the
    // cursor alone.
    rendered.show(frame);
    frame.cursorVisible = true;
    frame.cursorShape = c.shape;
    frame.cursorRow = 19;
    frame.cursorColumn = 17;
    const std::string shown = rendered.show(frame);
    EXPECT_NE(shown.find(c.sequence), std::string::npos);
    EXPECT_LT(shown.find(c.sequence), shown.find("\x1b[?25h"));  // shaped before it is shown
    // Neither dialect may leak into the other: " q" ends the Decscusr sequences and "?2c" is the
    // console's underline.
    EXPECT_EQ(shown.find(c.dialect == CursorDialect::LinuxConsole ? " q" : "?2c"),
              std::string::npos);
    const auto cursor = rendered.terminal().cursor();
    EXPECT_TRUE(cursor.visible);
    EXPECT_EQ(cursor.row, 19);
    EXPECT_EQ(cursor.column, 17);
    // The console's shape sequences are checked by their bytes above; the emulator's shape and
    // blinking are compared for Decscusr alone.
    if (c.dialect == CursorDialect::Decscusr) {
      EXPECT_EQ(cursor.shape, c.shape == CursorShape::Underline ? VtermCursorShape::Underline
                                                                : VtermCursorShape::Block);
      EXPECT_TRUE(cursor.blinking);
    }
    // Hiding must not make the renderer forget place and shape. If it did, showing the cursor
    // again would send a move or a shape sequence besides Esc [?25h.
    frame.cursorVisible = false;
    EXPECT_EQ(rendered.show(frame), "\x1b[?25l");
    frame.cursorVisible = true;
    EXPECT_EQ(rendered.show(frame), "\x1b[?25h");  // same place, same shape
  }
}

TEST(Renderer, ChangesAwayFromAVisibleCursorAreDrawnWithItHiddenAndSynchronized) {
  Rendered rendered;
  ScreenFrame frame = blankFrame();
  frame.cursorVisible = true;
  frame.cursorRow = 19;
  frame.cursorColumn = 17;
  rendered.show(frame);
  putText(frame, 2, 1, "first");
  putText(frame, 10, 1, "second");
  const std::string bytes = rendered.show(frame);
  // rfind from position 0 finds a match at the very start or none, so this demands that the bytes
  // begin with hiding the cursor and then opening the synchronized update.
  ASSERT_EQ(bytes.rfind("\x1b[?25l\x1b[?2026h", 0), 0u) << bytes;
  const std::size_t end = bytes.find("\x1b[?2026l");
  ASSERT_NE(end, std::string::npos);
  // The search starts at the end of the synchronized update, so a cursor shown again in the middle
  // of the drawing does not count.
  EXPECT_NE(bytes.find("\x1b[?25h", end), std::string::npos);
  rendered.expectShows(frame);
  EXPECT_TRUE(rendered.terminal().cursor().visible);
}

TEST(Renderer, TerminalOfExactly24RowsShowsRows1To24InPlace) {
  // The emulator has rows below the 24 the renderer knows of, so a 25th row sent by mistake would
  // land on its row 25 and be seen.
  Rendered rendered({24, 80}, {}, {30, 100});
  ScreenFrame frame = patternFrame();
  frame.cursorRow = 19;
  frame.cursorColumn = 17;
  frame.cursorVisible = true;
  rendered.show(frame);
  rendered.expectShows(frame, 1, 1, 24, 80);
  for (int column = 1; column <= 100; ++column) {
    EXPECT_EQ(rendered.terminal().cell(25, column).character, 0u) << column;  // never written
  }
  EXPECT_EQ(rendered.terminal().cursor().row, 19);
  // The cursor on row 25 brings it into view, without any indicator.
  frame.cursorRow = 25;
  frame.cursorColumn = 1;
  rendered.show(frame);
  rendered.expectShows(frame, 2, 1, 24, 80);
  // With the view starting at frame row 2, the cursor's row 25 is terminal row 25 - 2 + 1 = 24.
  EXPECT_EQ(rendered.terminal().cursor().row, 24);
  // Row 5 is also inside the view of rows 2 to 25, yet the view goes back to row 1: home is
  // preferred as soon as it holds the cursor.
  frame.cursorRow = 5;
  rendered.show(frame);
  rendered.expectShows(frame, 1, 1, 24, 80);
}

TEST(Renderer, SmallerTerminalShowsThePartAroundTheCursorAndTheSizeNeeded) {
  struct Case {
    const char* name;
    TerminalSize size;
    int cursorRow, cursorColumn;
    // Top, left, rows, columns and whether the size line is shown. The line takes one row, so 20
    // rows leave 19 for the view; a terminal of one row keeps it for the screen and shows no line.
    Viewport expected;
  };
  // A view that holds the cursor from home stays there. Otherwise the cursor goes to the middle,
  // as far as the screen's edge allows: row 13 in 9 rows gives top 13 - 4 = 9, while column 70 in
  // 60 columns would give left 40 but stops at 80 - 60 + 1 = 21.
  const Case cases[] = {
      {"60x20 home", {20, 60}, 19, 17, {1, 1, 19, 60, true}},
      {"60x20 right", {20, 60}, 5, 70, {1, 21, 19, 60, true}},
      {"60x20 bottom right", {20, 60}, 25, 80, {7, 21, 19, 60, true}},
      {"80x10 middle", {10, 80}, 13, 40, {9, 1, 9, 80, true}},
      {"40x25", {25, 40}, 1, 41, {1, 21, 24, 40, true}},
      {"40x30", {30, 40}, 25, 1, {1, 1, 25, 40, true}},
      {"one row", {1, 20}, 25, 80, {25, 61, 1, 20, false}},
      {"one column", {5, 1}, 3, 3, {1, 3, 4, 1, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Five more rows and columns than the renderer is told of catch writes past its edges, which a
    // terminal of the exact size would wrap or clip.
    Rendered rendered(c.size, {}, {c.size.rows + 5, c.size.columns + 5});
    ScreenFrame frame = patternFrame();
    frame.cursorRow = c.cursorRow;
    frame.cursorColumn = c.cursorColumn;
    frame.cursorVisible = true;
    rendered.show(frame);
    const Viewport& view = rendered.picture().viewport;
    EXPECT_EQ(view, c.expected);
    rendered.expectShows(frame, view.top, view.left, view.rows, view.columns);
    const auto cursor = rendered.terminal().cursor();
    EXPECT_EQ(cursor.row, c.cursorRow - view.top + 1);
    EXPECT_EQ(cursor.column, c.cursorColumn - view.left + 1);
    if (view.indicator) {
      const std::string text = sizeIndicatorText(c.size);
      // The size line comes directly below the view, not on the terminal's last row: at 40x30 it
      // is row 26. Both texts are cut to the terminal's width, so the terminal of one column
      // compares a single character.
      const std::string row = rendered.terminal().rowText(view.rows + 1);
      EXPECT_EQ(row.substr(0, std::min<std::size_t>(text.size(), c.size.columns)),
                text.substr(0, std::min<std::size_t>(text.size(), c.size.columns)));
      EXPECT_EQ(describe(rendered.terminal().cell(view.rows + 1, 1).background),
                describe(VtermColour::indexed(7)));
    }
    // Nothing outside the terminal's size was ever written.
    for (int row = 1; row <= c.size.rows + 5; ++row) {
      for (int column = 1; column <= c.size.columns + 5; ++column) {
        if (row <= c.size.rows && column <= c.size.columns) continue;
        EXPECT_EQ(rendered.terminal().cell(row, column).character, 0u) << row << "," << column;
      }
    }
    EXPECT_EQ(rendered.terminal().scrolledOffLines(), 0);
  }
}

TEST(Renderer, TheViewFollowsTheCursorWithoutJitter) {
  Rendered rendered({20, 60});
  ScreenFrame frame = patternFrame();
  frame.cursorRow = 10;
  frame.cursorColumn = 59;
  rendered.show(frame);
  EXPECT_EQ(rendered.picture().viewport.left, 1);
  frame.cursorColumn = 61;  // past the edge: jumps so the cursor is mid-view
  rendered.show(frame);
  // Column 61 less half the view would be 31, but a view of 60 columns can start no further right
  // than 21.
  EXPECT_EQ(rendered.picture().viewport.left, 21);
  frame.cursorColumn = 65;  // still inside: stays
  rendered.show(frame);
  EXPECT_EQ(rendered.picture().viewport.left, 21);
  EXPECT_EQ(rendered.show(frame), "");
  frame.cursorColumn = 30;  // fits at home again
  rendered.show(frame);
  // Column 30 was still in view from 21 to 80. The view moves all the same, because home can hold
  // the cursor again.
  EXPECT_EQ(rendered.picture().viewport.left, 1);
  rendered.expectShows(frame, 1, 1, 19, 60);
}

TEST(Renderer, LargerTerminalShowsTheScreenAtTheTopLeft) {
  Rendered rendered({40, 120});
  ScreenFrame frame = patternFrame();
  rendered.show(frame);
  // The whole screen fits, so the view is all of it and there is no size line, though 15 rows
  // below are free.
  EXPECT_EQ(rendered.picture().viewport, (Viewport{1, 1, 25, 80, false}));
  rendered.expectShows(frame);
  for (int row = 1; row <= 40; ++row) {
    for (int column = 1; column <= 120; ++column) {
      if (row <= 25 && column <= 80) continue;
      EXPECT_EQ(rendered.terminal().cell(row, column).character, 0u) << row << "," << column;
    }
  }
}

TEST(Renderer, ResizingRedrawsEverythingAndTheModelStaysWhole) {
  Rendered rendered;
  ScreenFrame frame = patternFrame();
  frame.cursorRow = 19;
  frame.cursorColumn = 17;
  frame.cursorVisible = true;
  rendered.show(frame);
  const std::string smaller = rendered.resize({20, 60}, frame);
  // The display is erased first, since content laid out for the old size could otherwise stay
  // where the new layout writes nothing.
  EXPECT_NE(smaller.find("\x1b[2J"), std::string::npos);
  rendered.expectShows(frame, 1, 1, 19, 60);
  const std::string back = rendered.resize({25, 80}, frame);
  EXPECT_NE(back.find("\x1b[2J"), std::string::npos);
  rendered.expectShows(frame);
  EXPECT_EQ(rendered.terminal().cursor().row, 19);
  EXPECT_EQ(rendered.terminal().cursor().column, 17);
  // A size change seen by render() itself redraws in full as well.
  Rendering direct = render(rendered.picture(), frame, TerminalSize{24, 80}, rendered.options());
  // The picture was made for 25 rows and the call says 24, so a difference between the two would
  // mean nothing. These bytes are not fed, and the emulator stays as it was.
  EXPECT_NE(direct.bytes.find("\x1b[2J"), std::string::npos);
}

// After the restore: the cursor shown at (row, column) in the terminal's own shape, the
// terminal's colours and autowrap on (checked by writing over row 12).
void expectModesGivenBack(VtermScreen& terminal, int row, int column, int columns) {
  const auto cursor = terminal.cursor();
  EXPECT_TRUE(cursor.visible);
  EXPECT_EQ(cursor.row, row);
  EXPECT_EQ(cursor.column, column);
  EXPECT_EQ(cursor.shape, VtermCursorShape::Block);
  // One letter more than the row holds: with 80 columns the 81st reaches row 13, column 1 only if
  // autowrap is on, and would otherwise overwrite column 80. The letters take the current colours,
  // which shows whether those were reset. Content checks must come before this call, as it writes
  // over both rows.
  terminal.feed("\x1b[12;1H" + std::string(static_cast<std::size_t>(columns) + 1, 'w'));
  EXPECT_EQ(describe(terminal.cell(12, 1).foreground), "default");
  EXPECT_EQ(describe(terminal.cell(12, 1).background), "default");
  EXPECT_EQ(terminal.cell(13, 1).character, U'w');
}

TEST(Renderer, RestoreShowsTheCursorAtTheFramesCursorAndResetsTheModes) {
  for (RestoreMoment moment : {RestoreMoment::AtTheEnd, RestoreMoment::AtAnyMoment}) {
    for (bool cursorShown : {false, true}) {
      for (TerminalSize size : {TerminalSize{25, 80}, TerminalSize{20, 60}}) {
        SCOPED_TRACE(::testing::Message()
                     << (moment == RestoreMoment::AtTheEnd ? "at the end" : "at any moment")
                     << (cursorShown ? ", cursor shown" : ", cursor hidden") << ", " << size.columns
                     << " columns");
        Rendered rendered(size);
        ScreenFrame frame = patternFrame();
        frame.cursorRow = 12;
        frame.cursorColumn = 30;
        frame.cursorVisible = cursorShown;
        rendered.show(frame);
        // The cast is well defined because the emulator is a plain member of a non-const Rendered;
        // just the accessor adds the const.
        VtermScreen& terminal = const_cast<VtermScreen&>(rendered.terminal());
        terminal.feed(restoreSequence(rendered.picture(), rendered.options(), moment));
        // The content stays; the size line is gone.
        rendered.expectShows(frame, 1, 1, size.rows == 25 ? 25 : 19, size.columns);
        if (size.rows == 20) {
          // At 20 rows the last one held the size line, which the restore has to blank while
          // leaving the 19 rows of the view.
          EXPECT_EQ(terminal.rowText(20), std::string(60, ' '));
        }
        expectModesGivenBack(terminal, 12, 30, size.columns);
      }
    }
  }
}

// At the end the cursor the last frame showed is not shown again; at any moment it is, and
// every other part is in each restore exactly once.
TEST(Renderer, RestoreAtTheEndLeavesOutOnlyTheCursorAlreadyShown) {
  const struct {
    const char* name;
    bool cursorShown;
    RestoreMoment moment;
    // How often the show-cursor sequence is expected. It may be left out just when the last frame
    // showed the cursor and was written whole; at any moment, a frame under way may have hidden it
    // again.
    std::size_t showCursor;
  } cases[] = {
      {"cursor shown, at the end", true, RestoreMoment::AtTheEnd, 0},
      {"cursor shown, at any moment", true, RestoreMoment::AtAnyMoment, 1},
      {"cursor hidden, at the end", false, RestoreMoment::AtTheEnd, 1},
      {"cursor hidden, at any moment", false, RestoreMoment::AtAnyMoment, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rendered rendered;
    ScreenFrame frame = patternFrame();
    frame.cursorVisible = c.cursorShown;
    rendered.show(frame);
    const std::string restore = restoreSequence(rendered.picture(), rendered.options(), c.moment);
    for (std::string_view part : testing::restoreParts) {
      // The Alt-key mode is the session's, not the display's.
      const std::size_t expected = part == testing::showCursorPart      ? c.showCursor
                                   : part == testing::altKeyModeOffPart ? 0
                                                                        : 1;
      // Counting finds a part sent twice as well as one left out.
      EXPECT_EQ(testing::occurrences(restore, part), expected) << testing::printable(part);
    }
  }
}

// A signal may come while a frame is half-written: the restore made after the frame before
// still gives everything back, the cursor the cut frame hid included.
TEST(Renderer, RestoreAtAnyMomentGivesTheTerminalBackFromHalfAFrame) {
  Rendered rendered;
  ScreenFrame frame = patternFrame();
  frame.cursorRow = 12;
  frame.cursorColumn = 30;
  frame.cursorVisible = true;
  rendered.show(frame);
  // Made from the picture of the frame before, ahead of rendering the next one, as it has to be
  // ready when the write is cut.
  const std::string restore =
      restoreSequence(rendered.picture(), rendered.options(), RestoreMoment::AtAnyMoment);
  ScreenFrame next = blankFrame(0x1E);
  next.cursorVisible = true;
  // Rendered directly and not through show, so that the emulator gets none of it yet and the
  // stored picture stays that of the finished frame.
  const Rendering cut = render(rendered.picture(), next, TerminalSize{}, rendered.options());
  ASSERT_NE(cut.bytes.find("\x1b[?25l"), std::string::npos);
  VtermScreen& terminal = const_cast<VtermScreen&>(rendered.terminal());
  terminal.feed(cut.bytes.substr(0, cut.bytes.size() / 2));
  // Guards the test itself: unless the first half really hid the cursor, the restore would have
  // nothing to give back.
  ASSERT_FALSE(terminal.cursor().visible);
  // CAN first, as the session sends it: the escape sequence the cut left open is dropped.
  terminal.feed("\x18" + restore);
  // The place is that of the last finished frame, 12 and 30, as the restore knows nothing of the
  // frame that was cut.
  expectModesGivenBack(terminal, 12, 30, 80);
}

TEST(Renderer, BoxDrawingAsAsciiStandIns) {
  Rendered rendered({}, {ColourTier::Ansi16, GlyphSet::Ascii, CursorDialect::Decscusr});
  ScreenFrame frame = blankFrame();
  putText(frame, 1, 1, "\xC9\xCD\xBB\xB3\x01\xB1");
  const std::string bytes = rendered.show(frame);
  // Nothing above 0x7F may be sent in ASCII, so no UTF-8 sequence slips through. The cast matters:
  // where char is signed, such a byte would be negative and pass.
  for (char byte : bytes) EXPECT_LT(static_cast<unsigned char>(byte), 0x80);
  EXPECT_EQ(rendered.terminal().rowText(1).substr(0, 6), "+=+|o:");
}

TEST(Renderer, FewColourChangesForTextInOneColourWithBlanksBetween) {
  Rendered rendered;
  ScreenFrame frame = blankFrame();
  rendered.show(frame);
  putText(frame, 5, 1, "Hit Dice", 0x0E);  // yellow, the blank between in grey
  // Column 4 is the space in "Hit Dice". It has the same black background as the letters, so
  // drawing it in yellow looks no different.
  frame.at(5, 4).attribute = 0x07;
  const std::string bytes = rendered.show(frame);
  std::size_t colourChanges = 0;
  // Colour sequences end in m and the text has no m of its own, so counting the letter counts the
  // changes.
  for (std::size_t at = bytes.find('m'); at != std::string::npos; at = bytes.find('m', at + 1)) {
    ++colourChanges;
  }
  EXPECT_EQ(colourChanges, 1u) << bytes;
  rendered.expectShows(frame);
}

}  // namespace
}  // namespace quorvath::terminal
