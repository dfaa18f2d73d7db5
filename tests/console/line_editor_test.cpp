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
#include "support/screens/golden.h"

namespace quorvath::console {
namespace {

using X = ExtendedKey;

// Takes an int so that tables can write control codes and codes above 127 as plain numbers. The
// cast keeps only the low eight bits, so callers stay within 0 to 255.
Key ch(int code) {
  return Key::character(static_cast<std::uint8_t>(code));
}
Key ext(ExtendedKey key) {
  return Key::extended(key);
}

// An editor holding the line with the cursor at the index, built with keys as a user would.
LineEditor editorWith(std::string_view line, std::size_t cursor, bool insert) {
  // The place the line begins at has no bearing on the tests that use this helper, since they look
  // at the editor alone and not at a screen.
  LineEditor editor(LinePlace{1, 1});
  // The false says that no further key is waiting, so each character goes into the line at once.
  // With true the characters would gather in the pending run instead.
  for (char c : line) editor.press(ch(static_cast<std::uint8_t>(c)), false);
  editor.press(ext(X::Home), false);
  // The cursor must not exceed the line's length: Right at the end of the line enters a blank and
  // would lengthen the line being set up.
  for (std::size_t i = 0; i < cursor; ++i) editor.press(ext(X::Right), false);
  // Insert has to come last, because a moving key such as Home goes back to overwrite mode and
  // would undo it.
  if (insert) editor.press(ext(X::Insert), false);
  return editor;
}

// What each key does to the line, the cursor and insert mode is the shared key table's
// (tests/keys/line_keys.txt), which every host runs. What a host cannot see is kept here: which
// part of the line a key asks to be drawn again, and the events it hands the line input.
struct RedrawCase {
  const char* name;
  std::string_view line;
  std::size_t cursor;
  bool insert;
  Key key;
  // Empty when no cell has to be written again. That differs from 0, which asks for the whole
  // line.
  std::optional<std::size_t> wantRedrawFrom;
  std::size_t wantCovered;  // the most cells the line covered while the key acted
};

// Sets up each case from scratch and presses one key. The covered length can exceed the line left
// behind: Ctrl-End at index 2 of "abcdef" leaves two characters but reports 6, so that the four
// cells behind them can be blanked.
TEST(LineEditorKeys, AskToRedrawFromTheFirstIndexThatChanged) {
  // Tab goes to the next multiple of eight. From index 3 that is index 8, five blanks: at the end
  // of "abc" the line covers 8 cells, overwriting inside ten characters it stays at 10, and
  // inserting there makes 15. Backspace at index 0 removes the character under the cursor, hence
  // its redraw from 0, while on an empty line there is nothing to remove.
  const RedrawCase cases[] = {
      {"Left moves", "abc", 2, true, ext(X::Left), std::nullopt, 3},
      {"Left at index 0", "abc", 0, false, ext(X::Left), std::nullopt, 3},
      {"Right inside the line moves", "abc", 1, true, ext(X::Right), std::nullopt, 3},
      {"Right at the end enters a blank", "y", 1, false, ext(X::Right), 1, 2},
      {"Ctrl-Left moves", "one two", 7, false, ext(X::CtrlLeft), std::nullopt, 7},
      {"Ctrl-Right moves", "one two", 0, false, ext(X::CtrlRight), std::nullopt, 7},
      {"Home moves", "abc", 2, true, ext(X::Home), std::nullopt, 3},
      {"End moves", "abc", 0, true, ext(X::End), std::nullopt, 3},
      {"Ctrl-End erases to the end", "abcdef", 2, true, ext(X::CtrlEnd), 2, 6},
      {"Ctrl-End at the end", "abc", 3, false, ext(X::CtrlEnd), std::nullopt, 3},
      {"Esc erases the whole line", "abc", 2, true, ch(27), 0, 3},
      {"Ctrl-J", "abc", 1, true, ch(10), std::nullopt, 3},
      {"Backspace", "abc", 2, true, ch(8), 1, 3},
      {"Backspace at index 0", "abc", 0, false, ch(8), 0, 3},
      {"Backspace on an empty line", "", 0, false, ch(8), std::nullopt, 0},
      {"Del", "abc", 1, true, ext(X::Delete), 1, 3},
      {"Del at the end", "abc", 3, false, ext(X::Delete), std::nullopt, 3},
      {"Tab at the end", "abc", 3, false, ch(9), 3, 8},
      {"Tab overwriting", "abcdefghij", 3, false, ch(9), 3, 10},
      {"Tab inserting", "abcdefghij", 3, true, ch(9), 3, 15},
      {"Ins", "abc", 1, false, ext(X::Insert), std::nullopt, 3},
      {"a character overwriting", "abc", 1, false, ch('x'), 1, 3},
      {"a character at the end", "abc", 3, false, ch('x'), 3, 4},
      {"a character inserted", "abc", 1, true, ch('x'), 1, 4},
  };
  for (const RedrawCase& c : cases) {
    SCOPED_TRACE(c.name);
    LineEditor editor = editorWith(c.line, c.cursor, c.insert);
    // Checks the helper's work before the key under test is pressed. A failed assertion leaves the
    // whole test, since no result after a wrong setup would mean anything.
    ASSERT_EQ(editor.editLine(), c.line);
    ASSERT_EQ(editor.cursorIndex(), c.cursor);
    const EditOutcome outcome = editor.press(c.key, false);
    EXPECT_EQ(outcome.redrawFrom, c.wantRedrawFrom);
    EXPECT_EQ(outcome.coveredLength, c.wantCovered);
    EXPECT_EQ(outcome.event, EditEvent::None);
  }
}

// Accepting and breaking end the read, so insert mode is off for the next one.
TEST(LineEditorKeys, HandTheLineInputItsEvents) {
  const struct {
    const char* name;
    Key key;
    EditEvent wantEvent;
    bool wantInsert;
  } cases[] = {
      {"Enter accepts", ch(13), EditEvent::Accepted, false},
      {"Ctrl-C stops", ch(3), EditEvent::BreakPressed, false},
      {"Ctrl-Break stops", ext(X::CtrlBreak), EditEvent::BreakPressed, false},
      {"Ctrl-T switches the key line", ch(20), EditEvent::KeyLineSwitched, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts inside the line with insert mode on, so that a change to the text, the index or the
    // mode would show. Only Ctrl-T is expected to leave insert mode as it was.
    LineEditor editor = editorWith("abc", 1, true);
    const EditOutcome outcome = editor.press(c.key, false);
    EXPECT_EQ(outcome.event, c.wantEvent);
    // Tests whether an index is present, not its value: a redraw from index 0 would fail here too.
    EXPECT_FALSE(outcome.redrawFrom);
    EXPECT_EQ(outcome.beeps, 0);
    EXPECT_EQ(editor.editLine(), "abc");
    EXPECT_EQ(editor.cursorIndex(), 1U);
    EXPECT_EQ(editor.insertMode(), c.wantInsert);
  }
}

struct NamedKey {
  const char* name;
  Key key;
};

// A refused key is told from an ignored one by its single beep. Line, index and insert mode must
// all stay as they were, so a key such as Up does not end insert mode in the way the moving keys
// do.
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
    // Insert mode is on and the cursor is off both ends, so that a key wrongly treated as a move
    // or as a character would be noticed.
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
  // Counts through the enumerators as integers, which needs F1 to F12 to be declared one after
  // another in ExtendedKey.
  for (int f = static_cast<int>(X::F1); f <= static_cast<int>(X::F12); ++f) {
    // Turns the offset into the key's usual number, so the first value gives "F1" and the last
    // "F12".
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

// Checks the choice of action and its effect separately: actionFor() must name the character
// action, and pressing the key must then put exactly that byte into the line.
TEST(LineEditorKeys, EveryCharacterCodeAndTheListedControlsAreEntered) {
  std::vector<int> codes = {1, 4, 15, 16, 17, 19, 22, 23, 24, 25, 26, 127};
  // Adds every code from the blank upwards to the control codes listed above, so that accented and
  // graphic characters are covered as well.
  for (int code = 32; code <= 255; ++code) codes.push_back(code);
  for (int code : codes) {
    SCOPED_TRACE("code " + std::to_string(code));
    EXPECT_EQ(actionFor(ch(code)), EditAction::EnterCharacter);
    // A fresh editor for each code keeps the expected line to one character and stops one code's
    // result from affecting the next.
    LineEditor editor(LinePlace{1, 1});
    editor.press(ch(code), false);
    EXPECT_EQ(editor.editLine(), std::string(1, static_cast<char>(code)));
  }
}

// The mode is shown by its effect. Inserting x at index 0 gives "xabc", and Backspace takes it out
// again with insert mode still on. Home then switches to overwriting although the cursor is
// already at index 0, so z replaces the a and the line becomes "zbc", not "zabc".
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
  // Varied letters make a shifted or lost character visible in the later comparisons. Each of the
  // 255 must go in without a beep, or the test ends here.
  for (int i = 0; i < 255; ++i) ASSERT_EQ(editor.press(ch('a' + i % 26), false).beeps, 0);
  ASSERT_EQ(editor.editLine().size(), editLineLimit);
  const std::string full = editor.editLine();

  // The line is full and the cursor stands behind its last character, so even overwriting would
  // need a 256th place.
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
  // Insert pressed again turns the mode off. The same key at the same index is then accepted,
  // since replacing a character keeps the length at 255.
  editor.press(ext(X::Insert), false);
  EXPECT_EQ(editor.press(ch('z'), false).beeps, 0) << "overwriting does not";
  EXPECT_EQ(editor.editLine()[0], 'z');

  // The cursor stands at index 1 after the overwriting, so this removes the z just entered and
  // makes room for one more character at the end.
  editor.press(ch(8), false);
  EXPECT_EQ(editor.editLine().size(), 254u);
  EXPECT_EQ(editor.press(ext(X::End), false).beeps, 0);
  EXPECT_EQ(editor.press(ch('!'), false).beeps, 0);
  EXPECT_EQ(editor.editLine().size(), 255u);
}

// The blanks of Tab and Right are entered all together or not at all.
TEST(LineEditorLimit, BlanksThatWouldPassTheLimitAreNotEnteredAtAll) {
  // Tab's blanks run to the next multiple of eight. From 247 a single blank reaches 248 and fits;
  // from 248 or 250 the stop is 256, past the limit of 255. Overwriting from 240 to 248 stays
  // inside the full line, but from 250 it would run past its end. Inserting eight blanks into 250
  // characters would make 258.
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
    // A line made only of a's lets the checks below find the blanks as the first character that is
    // something else.
    LineEditor editor = editorWith(std::string(c.length, 'a'), c.cursor, c.insert);
    const EditOutcome outcome = editor.press(c.key, false);
    EXPECT_EQ(outcome.beeps, c.wantBeeps);
    EXPECT_EQ(editor.editLine().size(), c.wantLength);
    EXPECT_EQ(editor.cursorIndex(), c.wantCursor);
    if (c.wantBeeps == 0) {
      // The blanks must begin where the cursor stood. On a refusal the text has to be unchanged
      // instead, with no blank entered up to the limit.
      EXPECT_EQ(editor.editLine().find_first_not_of('a'), c.cursor);
    } else {
      EXPECT_EQ(editor.editLine(), std::string(c.length, 'a'));
    }
  }
}

// The second argument of press() says whether another key is already waiting. While it is true the
// characters collect in pendingRun() and the line stays "12"; d comes with false, so "abcd" is
// entered as one change from index 2 and the line covers six cells.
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

// The length bounds a run even while more keys wait. Fifteen characters are held back, and p, the
// sixteenth, enters them all although it too is pressed with true.
TEST(LineEditorTypedAhead, ARunIsEnteredAt16Characters) {
  LineEditor editor(LinePlace{1, 1});
  for (int i = 0; i < 15; ++i) EXPECT_FALSE(editor.press(ch('a' + i), true).redrawFrom);
  const EditOutcome outcome = editor.press(ch('p'), true);
  EXPECT_EQ(outcome.redrawFrom, 0u);
  EXPECT_EQ(editor.editLine(), "abcdefghijklmnop");
  EXPECT_TRUE(editor.pendingRun().empty());
}

// The run "ab" is inserted at index 1 before Left acts, giving "xaby" with the cursor at 3; Left
// then moves it to 2 and ends insert mode. In the other order the run would be entered at the
// wrong index and in overwrite mode. The redraw from 1 belongs to the run, since Left alone asks
// for none.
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

// Ten characters behind 250 would make 260. Not even the five that would fit are entered, and the
// pending run is emptied so that it cannot be tried again with the next key.
TEST(LineEditorTypedAhead, ARunThatDoesNotFitIsRefusedWholeWithOneBeep) {
  LineEditor editor(LinePlace{1, 1});
  for (int i = 0; i < 250; ++i) editor.press(ch('a'), false);
  // Nothing is measured while the run is still growing, so these nine keys do not beep. The
  // refusal comes with the key that ends the run.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(editor.press(ch('b'), true).beeps, 0);
  const EditOutcome outcome = editor.press(ch('b'), false);
  EXPECT_EQ(outcome.beeps, 1);
  EXPECT_FALSE(outcome.redrawFrom);
  EXPECT_EQ(editor.editLine(), std::string(250, 'a'));
  EXPECT_TRUE(editor.pendingRun().empty());
}

// A run is measured by the length it gives the line: overwriting does not lengthen it.
TEST(LineEditorTypedAhead, ARunFitsByTheLengthItGivesTheLine) {
  // Five characters over the start of a full line leave it at 255, while inserting into 250 gives
  // 255 with five and 256 with six. Each run stays below sixteen characters, so it is entered by
  // its last key and not earlier.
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
    // Counting from 1 sends all but the last character as typed ahead. The press after the loop
    // sends the last one and ends the run.
    for (std::size_t i = 1; i < c.run; ++i) beeps += editor.press(ch('b'), true).beeps;
    beeps += editor.press(ch('b'), false).beeps;
    EXPECT_EQ(beeps, c.wantBeeps);
    EXPECT_EQ(editor.editLine().size(), c.wantLength);
    // The run's b's stand in front of the a's, so the first other character is at the run's length
    // if it was entered, and at 0 if it was refused.
    EXPECT_EQ(editor.editLine().find_first_not_of('b'), c.wantBeeps == 0 ? c.run : 0u);
  }
}

// --- The line on the screen.

using testing::rowText;
using testing::trimmed;

// Joins a screen, an editor and the view that draws one on the other. The editor and the view are
// optional because a test first prepares the screen, and the line's start is taken from the cursor
// only in begin(). The view is declared last, so it is destroyed before what it was built on.
struct Typing {
  Screen screen;
  std::optional<LineEditor> editor;
  std::optional<LineView> view;

  // The prompt is left out: the line begins at the cell given.
  Typing(int row, int column) {
    screen.clear();
    // An EXPECT is used since the ASSERT macros return from the function, which a constructor does
    // not allow.
    EXPECT_TRUE(screen.locate(row, column));
  }
  // Has to run after the screen is prepared and before press() or type(), which use both optionals
  // without checking them.
  void begin() {
    editor.emplace(beginLine(screen));
    view.emplace(screen, *editor);
  }
  // Each key is drawn before the next is pressed, as with a user typing slowly, so no runs build
  // up here.
  void press(Key key) { view->show(editor->press(key, false)); }
  void type(std::string_view text) {
    for (char c : text) press(ch(static_cast<std::uint8_t>(c)));
  }
  char at(int row, int column) const {
    return static_cast<char>(screen.frame().at(row, column).character);
  }
  // Reads the cursor from the screen, not from the editor, so the tests see where the view really
  // put it.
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

// The cursor goes to row 4 as soon as column 80 is filled, without waiting for a third character.
// That row counts as used although it holds no text.
TEST(LineView, ALastCharacterInColumn80PutsTheCursorOnTheNextRow) {
  Typing t(3, 79);
  t.begin();
  t.type("ab");
  EXPECT_EQ(t.cursor(), (LinePlace{4, 1}));
  EXPECT_EQ(t.view->rowsUsed(), 2);
}

// Filling column 80 of row 24 moves the cursor on, and the window scrolls by one row. The text
// above goes from row 23 to 22, and the editor's start has to follow from row 24 to 23, or Home
// would put the cursor on the wrong row.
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

// The line "abcd" lies over both rows, and Backspace at index 0 removes the a. The other letters
// move one cell back across the row's end, so the d goes to column 1 of row 4 and its old cell
// must be blanked. Esc then clears both rows.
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
  // Marks the first cell behind the editor's back. Were the whole line written again, the a would
  // return; overwriting f at index 5 must leave the mark alone.
  t.screen.setCell(5, 1, '#');
  t.press(ext(X::Left));
  t.type("X");
  EXPECT_EQ(t.row(5), "#bcdeX");
}

// The two characters fill columns 79 and 80, which leaves the cursor at fullRowColumn, a place
// with no cell. Beginning the line has to turn that into column 1 of the next row.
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

// Row 25 is outside the scrolling window. After its last two cells the line goes on in row 24,
// which is cleared for it by scrolling the window up one row. The start stays on row 25, so Home
// returns there.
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

// One character fits in row 24, and the other 254 take three full rows and 14 cells of a fourth.
// That needs four rows below the start, so the window scrolls four times: the start ends on row 20
// and the cursor in column 15 of row 24.
TEST(LineView, AFullLineFromTheLastCellOfTheWindowStaysOnScreen) {
  Typing t(24, 80);
  t.begin();
  std::string line;
  for (int i = 0; i < 255; ++i) line += static_cast<char>('a' + i % 26);
  t.type(line);
  EXPECT_EQ(t.editor->start(), (LinePlace{20, 80}));
  EXPECT_EQ(t.cursor(), (LinePlace{24, 15}));
  // Compares each index through cellOf(), so the view's mapping and the drawn cells must agree
  // across every row end after the scrolling.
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

// Foreground 11 on background 0 gives the attribute 0x0B. The cell is written, blanked by
// Backspace and written again, and must still have that colour at the end.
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
