// The line editor's keys, its 255-character limit, typed-ahead runs, and how the line is drawn
// across the ends of rows and the bottom of the text window.

#include "console/line_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "console/line_view.h"
#include "console/screen.h"
#include "support/golden.h"

namespace quorvath::console {
namespace {

using X = ExtendedKey;

Key ch(int code) {
  return Key::character(static_cast<std::uint8_t>(code));
}
Key ext(ExtendedKey key) {
  return Key::extended(key);
}

// An editor holding the line with the cursor at the index, built with keys as a user would.
LineEditor editorWith(std::string_view line, std::size_t cursor, bool insert) {
  LineEditor editor(LinePlace{1, 1});
  for (char c : line) editor.press(ch(static_cast<std::uint8_t>(c)), false);
  editor.press(ext(X::Home), false);
  for (std::size_t i = 0; i < cursor; ++i) editor.press(ext(X::Right), false);
  if (insert) editor.press(ext(X::Insert), false);
  return editor;
}

struct KeyCase {
  const char* name;
  std::string_view line;
  std::size_t cursor;
  bool insert;
  Key key;
  std::string_view wantLine;
  std::size_t wantCursor;
  bool wantInsert;
  std::optional<std::size_t> wantRedrawFrom = std::nullopt;
  EditEvent wantEvent = EditEvent::None;
};

TEST(LineEditorKeys, ActAsTheKeyTableSays) {
  const KeyCase cases[] = {
      {"Enter accepts and ends insert mode", "abc", 1, true, ch(13), "abc", 1, false, std::nullopt,
       EditEvent::Accepted},
      {"Ctrl-C stops", "ab", 2, false, ch(3), "ab", 2, false, std::nullopt,
       EditEvent::BreakPressed},
      {"Ctrl-Break stops", "ab", 0, true, ext(X::CtrlBreak), "ab", 0, false, std::nullopt,
       EditEvent::BreakPressed},
      {"Left moves one left and ends insert mode", "abc", 2, true, ext(X::Left), "abc", 1, false},
      {"Ctrl-] is Left", "abc", 2, false, ch(29), "abc", 1, false},
      {"Left at index 0 does nothing", "abc", 0, false, ext(X::Left), "abc", 0, false},
      {"Right moves one right and ends insert mode", "abc", 1, true, ext(X::Right), "abc", 2,
       false},
      {"Right at the end enters a blank", "y", 1, false, ext(X::Right), "y ", 2, false, 1},
      {"Ctrl-\\ is Right", "abc", 0, false, ch(28), "abc", 1, false},
      {"Ctrl-Left from the end goes to the last word", "one two", 7, false, ext(X::CtrlLeft),
       "one two", 4, false},
      {"Ctrl-Left inside a word goes to its first character", "one two", 6, true, ext(X::CtrlLeft),
       "one two", 4, false},
      {"Ctrl-Left on a word's first character passes separators and the word before", "one, two", 5,
       false, ext(X::CtrlLeft), "one, two", 0, false},
      {"Ctrl-B is Ctrl-Left; only letters and digits make words", "a-b_c", 5, false, ch(2), "a-b_c",
       4, false},
      {"Ctrl-Left over separators alone goes to index 0", "  ab", 2, false, ext(X::CtrlLeft),
       "  ab", 0, false},
      {"Ctrl-Right passes the word and the separators after it", "one two", 0, false,
       ext(X::CtrlRight), "one two", 4, false},
      {"Ctrl-Right in the last word goes to the end", "one two", 5, true, ext(X::CtrlRight),
       "one two", 7, false},
      {"Ctrl-F is Ctrl-Right; digits belong to words", "x1 +=y", 0, false, ch(6), "x1 +=y", 5,
       false},
      {"Ctrl-Right from separators goes to the next word", "ab  cd", 2, false, ext(X::CtrlRight),
       "ab  cd", 4, false},
      {"Ctrl-Right with no word after goes to the end", "ab -", 0, false, ext(X::CtrlRight), "ab -",
       4, false},
      {"Ctrl-Right at the end stays", "ab", 2, false, ext(X::CtrlRight), "ab", 2, false},
      {"Ctrl-Left at index 0 stays", "ab", 0, true, ext(X::CtrlLeft), "ab", 0, false},
      {"Home goes to index 0", "abc", 2, true, ext(X::Home), "abc", 0, false},
      {"Ctrl-K is Home", "abc", 2, false, ch(11), "abc", 0, false},
      {"End goes to the end", "abc", 0, true, ext(X::End), "abc", 3, false},
      {"Ctrl-N is End", "abc", 0, false, ch(14), "abc", 3, false},
      {"Ctrl-End erases to the end", "abcdef", 2, true, ext(X::CtrlEnd), "ab", 2, false, 2},
      {"Ctrl-E is Ctrl-End", "abcdef", 2, false, ch(5), "ab", 2, false, 2},
      {"Ctrl-End at the end changes nothing", "abc", 3, false, ext(X::CtrlEnd), "abc", 3, false},
      {"Esc erases the whole line", "abc", 2, true, ch(27), "", 0, false, 0},
      {"Ctrl-U is Esc", "abc", 1, false, ch(21), "", 0, false, 0},
      {"Ctrl-J does nothing but end insert mode", "abc", 1, true, ch(10), "abc", 1, false},
      {"Backspace removes the character to the left", "abc", 2, true, ch(8), "ac", 1, true, 1},
      {"Backspace at index 0 removes the character under the cursor", "abc", 0, false, ch(8), "bc",
       0, false, 0},
      {"Backspace on an empty line does nothing", "", 0, false, ch(8), "", 0, false},
      {"Del removes the character under the cursor", "abc", 1, true, ext(X::Delete), "ac", 1, true,
       1},
      {"Del at the end does nothing", "abc", 3, false, ext(X::Delete), "abc", 3, false},
      {"Tab at index 3 enters 5 blanks", "abc", 3, false, ch(9), "abc     ", 8, false, 3},
      {"Tab in overwrite mode replaces what stood there", "abcdefghij", 3, false, ch(9),
       "abc     ij", 8, false, 3},
      {"Tab at a multiple of 8 enters 8 blanks", "abcdefgh", 8, false, ch(9), "abcdefgh        ",
       16, false, 8},
      {"Tab in insert mode pushes the rest right", "abcdefghij", 3, true, ch(9), "abc     defghij",
       8, true, 3},
      {"Ins switches insert mode on", "abc", 1, false, ext(X::Insert), "abc", 1, true},
      {"Ins switches insert mode off", "abc", 1, true, ext(X::Insert), "abc", 1, false},
      {"Ctrl-R is Ins", "abc", 1, false, ch(18), "abc", 1, true},
      {"Ctrl-T switches the key line and keeps insert mode", "abc", 1, true, ch(20), "abc", 1, true,
       std::nullopt, EditEvent::KeyLineSwitched},
      {"a character overwrites the one under the cursor", "abc", 1, false, ch('x'), "axc", 2, false,
       1},
      {"a character at the end extends the line", "abc", 3, false, ch('x'), "abcx", 4, false, 3},
      {"a character in insert mode pushes the rest right", "abc", 1, true, ch('x'), "axbc", 2, true,
       1},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    LineEditor editor = editorWith(c.line, c.cursor, c.insert);
    ASSERT_EQ(editor.editLine(), c.line);
    ASSERT_EQ(editor.cursorIndex(), c.cursor);
    const EditOutcome outcome = editor.press(c.key, false);
    EXPECT_EQ(editor.editLine(), c.wantLine);
    EXPECT_EQ(editor.cursorIndex(), c.wantCursor);
    EXPECT_EQ(editor.insertMode(), c.wantInsert);
    EXPECT_EQ(outcome.redrawFrom, c.wantRedrawFrom);
    EXPECT_EQ(outcome.coveredLength, std::max(c.line.size(), c.wantLine.size()));
    EXPECT_EQ(outcome.event, c.wantEvent);
    EXPECT_EQ(outcome.beeps, 0);
  }
}

struct NamedKey {
  const char* name;
  Key key;
};

TEST(LineEditorKeys, KeysWithoutAFunctionBeepAndChangeNothing) {
  const NamedKey keys[] = {
      {"Up", ext(X::Up)},
      {"Down", ext(X::Down)},
      {"Ctrl-Home", ext(X::CtrlHome)},
      {"PgUp", ext(X::PageUp)},
      {"PgDn", ext(X::PageDown)},
      {"Ctrl-PgUp", ext(X::CtrlPageUp)},
      {"Ctrl-PgDn", ext(X::CtrlPageDown)},
      {"Shift-Tab", ext(X::ShiftTab)},
      {"an Alt combination", ext(X::Other)},
      {"Ctrl-G", ch(7)},
      {"Ctrl-L", ch(12)},
      {"Ctrl-^", ch(30)},
      {"Ctrl-_", ch(31)},
      {"NUL", ch(0)},
  };
  for (const NamedKey& k : keys) {
    SCOPED_TRACE(k.name);
    LineEditor editor = editorWith("abc", 1, true);
    const EditOutcome outcome = editor.press(k.key, false);
    EXPECT_EQ(outcome.beeps, 1);
    EXPECT_FALSE(outcome.redrawFrom);
    EXPECT_EQ(outcome.event, EditEvent::None);
    EXPECT_EQ(editor.editLine(), "abc");
    EXPECT_EQ(editor.cursorIndex(), 1u);
    EXPECT_TRUE(editor.insertMode());
  }
}

TEST(LineEditorKeys, FunctionKeysDoNothingAtAll) {
  for (int f = static_cast<int>(X::F1); f <= static_cast<int>(X::F12); ++f) {
    SCOPED_TRACE("F" + std::to_string(f - static_cast<int>(X::F1) + 1));
    LineEditor editor = editorWith("abc", 1, true);
    const EditOutcome outcome = editor.press(ext(static_cast<X>(f)), false);
    EXPECT_EQ(outcome.beeps, 0);
    EXPECT_FALSE(outcome.redrawFrom);
    EXPECT_EQ(editor.editLine(), "abc");
    EXPECT_EQ(editor.cursorIndex(), 1u);
    EXPECT_TRUE(editor.insertMode());
  }
}

TEST(LineEditorKeys, EveryCharacterCodeAndTheListedControlsAreEntered) {
  std::vector<int> codes = {1, 4, 15, 16, 17, 19, 22, 23, 24, 25, 26, 127};
  for (int code = 32; code <= 255; ++code) codes.push_back(code);
  for (int code : codes) {
    SCOPED_TRACE("code " + std::to_string(code));
    EXPECT_EQ(actionFor(ch(code)), EditAction::EnterCharacter);
    LineEditor editor(LinePlace{1, 1});
    editor.press(ch(code), false);
    EXPECT_EQ(editor.editLine(), std::string(1, static_cast<char>(code)));
  }
}

TEST(LineEditorKeys, InsAndThenMovingKeysGoBackToOverwrite) {
  LineEditor editor = editorWith("abc", 0, true);
  editor.press(ch('x'), false);
  EXPECT_EQ(editor.editLine(), "xabc");
  editor.press(ch(8), false);
  EXPECT_TRUE(editor.insertMode()) << "Backspace leaves insert mode on";
  editor.press(ext(X::Home), false);
  EXPECT_FALSE(editor.insertMode());
  editor.press(ch('z'), false);
  EXPECT_EQ(editor.editLine(), "zbc");
}

TEST(LineEditorLimit, The256thCharacterBeepsAndEditingGoesOn) {
  LineEditor editor(LinePlace{1, 1});
  for (int i = 0; i < 255; ++i) ASSERT_EQ(editor.press(ch('a' + i % 26), false).beeps, 0);
  ASSERT_EQ(editor.editLine().size(), editLineLimit);
  const std::string full = editor.editLine();

  EditOutcome outcome = editor.press(ch('z'), false);
  EXPECT_EQ(outcome.beeps, 1);
  EXPECT_FALSE(outcome.redrawFrom);
  EXPECT_EQ(editor.editLine(), full);
  EXPECT_EQ(editor.cursorIndex(), 255u);

  EXPECT_EQ(editor.press(ext(X::Right), false).beeps, 1) << "the blank of Right does not fit";
  EXPECT_EQ(editor.press(ch(9), false).beeps, 1) << "nor do the blanks of Tab";
  EXPECT_EQ(editor.editLine(), full);

  editor.press(ext(X::Home), false);
  editor.press(ext(X::Insert), false);
  EXPECT_EQ(editor.press(ch('z'), false).beeps, 1) << "inserting would lengthen the line";
  editor.press(ext(X::Insert), false);
  EXPECT_EQ(editor.press(ch('z'), false).beeps, 0) << "overwriting does not";
  EXPECT_EQ(editor.editLine()[0], 'z');

  editor.press(ch(8), false);
  EXPECT_EQ(editor.editLine().size(), 254u);
  EXPECT_EQ(editor.press(ext(X::End), false).beeps, 0);
  EXPECT_EQ(editor.press(ch('!'), false).beeps, 0);
  EXPECT_EQ(editor.editLine().size(), 255u);
}

// The blanks of Tab and Right are entered all together or not at all.
TEST(LineEditorLimit, BlanksThatWouldPassTheLimitAreNotEnteredAtAll) {
  const struct {
    const char* name;
    std::size_t length;
    std::size_t cursor;
    bool insert;
    Key key;
    std::size_t wantLength;
    std::size_t wantCursor;
    int wantBeeps;
  } cases[] = {
      {"Tab at the end of 250 characters", 250, 250, false, ch(9), 250, 250, 1},
      {"Tab at the end of 248 characters", 248, 248, false, ch(9), 248, 248, 1},
      {"Tab at the end of 247 characters", 247, 247, false, ch(9), 248, 248, 0},
      {"Tab overwriting inside a full line", 255, 240, false, ch(9), 255, 248, 0},
      {"Tab overwriting past the end of a full line", 255, 250, false, ch(9), 255, 250, 1},
      {"Tab inserting into 250 characters", 250, 0, true, ch(9), 250, 0, 1},
      {"Right at the end of 254 characters", 254, 254, false, ext(X::Right), 255, 255, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LineEditor editor = editorWith(std::string(c.length, 'a'), c.cursor, c.insert);
    const EditOutcome outcome = editor.press(c.key, false);
    EXPECT_EQ(outcome.beeps, c.wantBeeps);
    EXPECT_EQ(editor.editLine().size(), c.wantLength);
    EXPECT_EQ(editor.cursorIndex(), c.wantCursor);
    if (c.wantBeeps == 0) {
      EXPECT_EQ(editor.editLine().find_first_not_of('a'), c.cursor);
    } else {
      EXPECT_EQ(editor.editLine(), std::string(c.length, 'a'));
    }
  }
}

TEST(LineEditorTypedAhead, WaitsForTheRunToEndAndEntersItWithOneRedraw) {
  LineEditor editor = editorWith("12", 2, false);
  for (char c : std::string_view("abc")) {
    const EditOutcome outcome = editor.press(ch(c), true);
    EXPECT_FALSE(outcome.redrawFrom);
  }
  EXPECT_EQ(editor.pendingRun(), "abc");
  EXPECT_EQ(editor.editLine(), "12");
  const EditOutcome last = editor.press(ch('d'), false);
  EXPECT_EQ(last.redrawFrom, 2u);
  EXPECT_EQ(last.coveredLength, 6u);
  EXPECT_EQ(editor.editLine(), "12abcd");
  EXPECT_EQ(editor.cursorIndex(), 6u);
  EXPECT_TRUE(editor.pendingRun().empty());
}

TEST(LineEditorTypedAhead, ARunIsEnteredAt16Characters) {
  LineEditor editor(LinePlace{1, 1});
  for (int i = 0; i < 15; ++i) EXPECT_FALSE(editor.press(ch('a' + i), true).redrawFrom);
  const EditOutcome outcome = editor.press(ch('p'), true);
  EXPECT_EQ(outcome.redrawFrom, 0u);
  EXPECT_EQ(editor.editLine(), "abcdefghijklmnop");
  EXPECT_TRUE(editor.pendingRun().empty());
}

TEST(LineEditorTypedAhead, AnEditingKeyEntersTheRunFirstInTheModeItWasTypedIn) {
  LineEditor editor = editorWith("xy", 1, true);
  editor.press(ch('a'), true);
  editor.press(ch('b'), true);
  const EditOutcome outcome = editor.press(ext(X::Left), true);
  EXPECT_EQ(editor.editLine(), "xaby");
  EXPECT_EQ(editor.cursorIndex(), 2u);
  EXPECT_FALSE(editor.insertMode());
  EXPECT_EQ(outcome.redrawFrom, 1u);
}

TEST(LineEditorTypedAhead, ARunThatDoesNotFitIsRefusedWholeWithOneBeep) {
  LineEditor editor(LinePlace{1, 1});
  for (int i = 0; i < 250; ++i) editor.press(ch('a'), false);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(editor.press(ch('b'), true).beeps, 0);
  const EditOutcome outcome = editor.press(ch('b'), false);
  EXPECT_EQ(outcome.beeps, 1);
  EXPECT_FALSE(outcome.redrawFrom);
  EXPECT_EQ(editor.editLine(), std::string(250, 'a'));
  EXPECT_TRUE(editor.pendingRun().empty());
}

// A run is measured by the length it gives the line: overwriting does not lengthen it.
TEST(LineEditorTypedAhead, ARunFitsByTheLengthItGivesTheLine) {
  const struct {
    const char* name;
    std::size_t length;
    bool insert;
    std::size_t run;
    std::size_t wantLength;
    int wantBeeps;
  } cases[] = {
      {"overwriting the start of a full line", 255, false, 5, 255, 0},
      {"inserting up to the limit", 250, true, 5, 255, 0},
      {"inserting one past the limit", 250, true, 6, 250, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LineEditor editor = editorWith(std::string(c.length, 'a'), 0, c.insert);
    int beeps = 0;
    for (std::size_t i = 1; i < c.run; ++i) beeps += editor.press(ch('b'), true).beeps;
    beeps += editor.press(ch('b'), false).beeps;
    EXPECT_EQ(beeps, c.wantBeeps);
    EXPECT_EQ(editor.editLine().size(), c.wantLength);
    EXPECT_EQ(editor.editLine().find_first_not_of('b'), c.wantBeeps == 0 ? c.run : 0u);
  }
}

// --- The line on the screen.

using testing::rowText;
using testing::trimmed;

struct Typing {
  Screen screen;
  std::optional<LineEditor> editor;
  std::optional<LineView> view;

  // The prompt is left out: the line begins at the cell given.
  Typing(int row, int column) {
    screen.clear();
    EXPECT_TRUE(screen.locate(row, column));
  }
  void begin() {
    editor.emplace(beginLine(screen));
    view.emplace(screen, *editor);
  }
  void press(Key key) { view->show(editor->press(key, false)); }
  void type(std::string_view text) {
    for (char c : text) press(ch(static_cast<std::uint8_t>(c)));
  }
  char at(int row, int column) const {
    return static_cast<char>(screen.frame().at(row, column).character);
  }
  LinePlace cursor() const { return LinePlace{screen.cursorRow(), screen.cursorColumn()}; }
  std::string row(int r) const { return trimmed(rowText(screen.frame(), r)); }
};

TEST(LineView, ContinuesAtColumn1OfTheNextRow) {
  Typing t(3, 79);
  t.begin();
  t.type("abc");
  EXPECT_EQ(t.at(3, 79), 'a');
  EXPECT_EQ(t.at(3, 80), 'b');
  EXPECT_EQ(t.at(4, 1), 'c');
  EXPECT_EQ(t.cursor(), (LinePlace{4, 2}));
}

TEST(LineView, ALastCharacterInColumn80PutsTheCursorOnTheNextRow) {
  Typing t(3, 79);
  t.begin();
  t.type("ab");
  EXPECT_EQ(t.cursor(), (LinePlace{4, 1}));
  EXPECT_EQ(t.view->rowsUsed(), 2);
}

TEST(LineView, OnRow24TheTextWindowScrollsUnderTheLine) {
  Typing t(23, 1);
  t.screen.writeItem("above");
  ASSERT_TRUE(t.screen.locate(24, 79));
  t.begin();
  t.type("ab");
  EXPECT_EQ(t.cursor(), (LinePlace{24, 1}));
  EXPECT_EQ(t.row(22), "above");
  EXPECT_EQ(t.at(23, 79), 'a');
  EXPECT_EQ(t.at(23, 80), 'b');
  EXPECT_EQ(t.editor->start(), (LinePlace{23, 79}));
  t.press(ext(X::Home));
  EXPECT_EQ(t.cursor(), (LinePlace{23, 79}));
}

TEST(LineView, TheCursorCrossesRowEndsBothWays) {
  Typing t(3, 79);
  t.begin();
  t.type("abc");
  t.press(ext(X::Left));
  EXPECT_EQ(t.cursor(), (LinePlace{4, 1}));
  t.press(ext(X::Left));
  EXPECT_EQ(t.cursor(), (LinePlace{3, 80})) << "left from column 1 is column 80 of the row above";
  t.press(ext(X::Right));
  EXPECT_EQ(t.cursor(), (LinePlace{4, 1})) << "right from column 80 is column 1 of the row below";
}

TEST(LineView, CellsTheLineNoLongerCoversBecomeBlanks) {
  Typing t(3, 79);
  t.begin();
  t.type("abcd");
  t.press(ext(X::Home));
  t.press(ch(8));
  EXPECT_EQ(t.at(3, 79), 'b');
  EXPECT_EQ(t.at(3, 80), 'c');
  EXPECT_EQ(t.row(4), "d");
  t.press(ch(27));
  EXPECT_EQ(t.row(3), "");
  EXPECT_EQ(t.row(4), "");
  EXPECT_EQ(t.cursor(), (LinePlace{3, 79}));
}

TEST(LineView, WritesAgainOnlyFromTheFirstChangedPlace) {
  Typing t(5, 1);
  t.begin();
  t.type("abcdef");
  t.screen.setCell(5, 1, '#');
  t.press(ext(X::Left));
  t.type("X");
  EXPECT_EQ(t.row(5), "#bcdeX");
}

TEST(LineView, ALineBegunOnAFullRowStartsOnTheNextRow) {
  Typing t(3, 79);
  t.screen.putChar('?');
  t.screen.putChar(' ');
  ASSERT_EQ(t.screen.cursorColumn(), fullRowColumn);
  t.begin();
  EXPECT_EQ(t.cursor(), (LinePlace{4, 1}));
  t.type("y");
  EXPECT_EQ(t.row(4), "y");
}

TEST(LineView, ALineBegunOnRow25GoesOnAtRow24) {
  Typing t(24, 1);
  t.screen.writeItem("last window row");
  ASSERT_TRUE(t.screen.locate(25, 79));
  t.begin();
  t.type("abcd");
  EXPECT_EQ(t.at(25, 79), 'a');
  EXPECT_EQ(t.at(25, 80), 'b');
  EXPECT_EQ(t.row(24), "cd");
  EXPECT_EQ(t.row(23), "last window row");
  EXPECT_EQ(t.cursor(), (LinePlace{24, 3}));
  t.press(ext(X::Home));
  EXPECT_EQ(t.cursor(), (LinePlace{25, 79}));
}

TEST(LineView, AFullLineFromTheLastCellOfTheWindowStaysOnScreen) {
  Typing t(24, 80);
  t.begin();
  std::string line;
  for (int i = 0; i < 255; ++i) line += static_cast<char>('a' + i % 26);
  t.type(line);
  EXPECT_EQ(t.editor->start(), (LinePlace{20, 80}));
  EXPECT_EQ(t.cursor(), (LinePlace{24, 15}));
  for (std::size_t i = 0; i < line.size(); ++i) {
    const LinePlace cell = t.view->cellOf(i);
    ASSERT_EQ(t.at(cell.row, cell.column), line[i]) << "index " << i;
  }
}

TEST(LineView, ControlCharactersEnteredAreShownByTheirCodes) {
  Typing t(2, 1);
  t.begin();
  t.press(ch(1));
  t.press(ch(127));
  EXPECT_EQ(t.screen.frame().at(2, 1).character, 1);
  EXPECT_EQ(t.screen.frame().at(2, 2).character, 127);
  EXPECT_EQ(t.cursor(), (LinePlace{2, 3}));
}

TEST(LineView, CharactersTakeTheCurrentColours) {
  Typing t(2, 1);
  ASSERT_TRUE(t.screen.setColor(11, 0));
  t.begin();
  t.type("7");
  t.press(ch(8));
  t.type("8");
  EXPECT_EQ(t.screen.frame().at(2, 1).attribute, 0x0B);
  EXPECT_EQ(t.screen.frame().at(2, 1).character, '8');
}

}  // namespace
}  // namespace quorvath::console
