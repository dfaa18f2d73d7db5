// Line input as the user meets it: the question mark, the echo of the typed line, Enter, the
// layouts of refused lines, the stops it can end in, the console keys, and redirected streams.

#include "console/line_input.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "console/stops.h"
#include "support/fakes/test_machine.h"
#include "support/screens/golden.h"

namespace quorvath::console {
namespace {

using std::chrono::seconds;
using testing::rowText;
using testing::TestMachine;
using testing::trimmed;
using X = ExtendedKey;

std::string row(const TestMachine& test, int r) {
  return trimmed(rowText(test.screen(), r));
}

// Its own comparison lets a cursor position be checked in one EXPECT_EQ, row and column together.
struct Place {
  int row;
  int column;
  bool operator==(const Place&) const = default;
};

Place cursor(const TestMachine& test) {
  return Place{test.screen().cursorRow, test.screen().cursorColumn};
}

// Refuses the line "bad" in the given way and accepts every other line.
auto refusingBad(Refusal refusal) {
  // The refusal is captured by value, because the returned function is used after this call has
  // ended.
  return [refusal](std::string_view line) { return line == "bad" ? refusal : Refusal::None; };
}

// Takes any line, the empty one too, so the tests using it see the text as edited without the
// number or text parser having a say.
Refusal acceptAll(std::string_view) {
  return Refusal::None;
}

// Clears first, since the row checks expect nothing on the screen but what the read writes. Keys
// already typed are left for the read.
void startAt(TestMachine& test, int r, int column) {
  test.machine.console.clearScreen();
  test.machine.console.locate(r, column);
}

TEST(LineInput, ShowsTheQuestionMarkAndTheTypedLineAndEndsTheRow) {
  TestMachine test;
  startAt(test, 5, 1);
  test.keyboard.type("42\r");
  EXPECT_EQ(readNumber(test.machine), 42);
  EXPECT_EQ(row(test, 5), "? 42");
  EXPECT_EQ(cursor(test), (Place{6, 1}));
  EXPECT_FALSE(test.screen().cursorVisible) << "the cursor is shown only while waiting";
}

TEST(LineInput, AnEmptyLineIsZeroOrTheEmptyTextAtOnce) {
  TestMachine test;
  startAt(test, 1, 1);
  // Both Enters are queued before the first read. That read must take only its own, or the second
  // would find no line.
  test.keyboard.type("\r\r");
  EXPECT_EQ(readNumber(test.machine), 0);
  EXPECT_EQ(readText(test.machine), "");
  EXPECT_EQ(row(test, 1), "?");
  EXPECT_EQ(row(test, 2), "?");
  EXPECT_EQ(row(test, 3), "");
}

// Left puts the cursor on the 1 and Backspace removes the y, so Enter comes with the cursor at
// index 0. The whole line is still taken, not just the part before the cursor.
TEST(LineInput, TheLineIsTakenAsEditedWhereverTheCursorStands) {
  TestMachine test;
  startAt(test, 2, 1);
  test.keyboard.type("y1");
  test.keyboard.press(Key::extended(X::Left));
  test.keyboard.press(Key::character(8));
  test.keyboard.type("\r");
  EXPECT_EQ(readText(test.machine), "1");
  EXPECT_EQ(row(test, 2), "? 1");
}

struct LayoutCase {
  const char* name;
  Refusal refusal;
  std::vector<std::string> rows;  // from the question mark's row on
  // Lies on the row after the accepted line, so it moves down by one when the refusal has an extra
  // message row.
  Place cursorAfter;
};

// Each refusal leaves an empty row under the line before its message. With a plain one the second
// question mark comes three rows below the first, on row 13; Overflow and Type mismatch add a row
// and move it to 14.
TEST(LineInputRefusal, LeavesTheLayoutOfItsKind) {
  const LayoutCase cases[] = {
      {"a plain refusal",
       Refusal::RedoFromStart,
       {"? bad", "", "Redo from start", "? ok", ""},
       {14, 1}},
      {"refused with Overflow",
       Refusal::Overflow,
       {"? bad", "", "Overflow", "Redo from start", "? ok", ""},
       {15, 1}},
      {"refused with Type mismatch",
       Refusal::TypeMismatch,
       {"? bad", "", "Type mismatch", "Redo from start", "? ok", ""},
       {15, 1}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    TestMachine test;
    startAt(test, 10, 1);
    // The good line is typed ahead together with the bad one, so the read must keep the queued
    // keys through the refusal and use them for its second question.
    test.keyboard.type("bad\rok\r");
    EXPECT_EQ(readAcceptedLine(test.machine, refusingBad(c.refusal)), "ok");
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(row(test, 10 + static_cast<int>(i)), c.rows[i]) << "row " << 10 + i;
    }
    EXPECT_EQ(cursor(test), c.cursorAfter);
  }
}

// The prompt is on row 22, so the question mark starts on row 23. The refused line, its messages
// and the second answer need more rows than are left, which makes the window scroll in the middle
// of the read.
TEST(LineInputRefusal, AtTheBottomTheRowsScrollInTheCurrentColours) {
  TestMachine test;
  Console& console = test.machine.console;
  console.clearScreen();
  console.setColor(10);
  console.locate(22, 1);
  console.printLine("Please enter a number :");
  // A second colour after the prompt lets the stored screen show which colours the rows written by
  // the read have taken.
  console.setColor(11);
  test.keyboard.type("bad\r7\r");
  EXPECT_EQ(readAcceptedLine(test.machine, refusingBad(Refusal::Overflow)), "7");
  testing::expectGolden(test.screen(), "line_input_refused_at_bottom");
}

// These lines are refused by any reading of a number, so they go through the real parser.
TEST(LineInputRefusal, ANumberWithLettersOrAThousandsCommaIsReadAgain) {
  // Both lines get the plain refusal, with no extra message row: the notice stands on row 3 and
  // the new question on row 4.
  for (const char* line : {"12abc", "1,000"}) {
    SCOPED_TRACE(line);
    TestMachine test;
    startAt(test, 1, 1);
    test.keyboard.type(std::string(line) + "\r7\r");
    EXPECT_EQ(readNumber(test.machine), 7);
    EXPECT_EQ(row(test, 1), std::string("? ") + line);
    EXPECT_EQ(row(test, 3), "Redo from start");
    EXPECT_EQ(row(test, 4), "? 7");
  }
}

struct NumberCase {
  const char* name;
  // Holds all the keys of the read, so where the first line is refused it includes the answer that
  // is accepted after it.
  const char* keys;
  double value;
  std::vector<std::string> rows;  // from row 1 on
};

// A blank between digits is passed over, so "1 000" is 1000. The next two cases stand on both
// sides of a double's range: 1E308 is accepted, while 1E309 is refused as Overflow. The fraction
// in "7.5%" is refused as Type mismatch.
TEST(LineInputAnswers, NumbersAsTheParserReadsThem) {
  const NumberCase cases[] = {
      {"a blank inside a number", "1 000\r", 1000, {"? 1 000", ""}},
      {"the largest power of ten", "1E308\r", 1e308, {"? 1E308", ""}},
      {"too large for a double",
       "1E309\r5\r",
       5,
       {"? 1E309", "", "Overflow", "Redo from start", "? 5", ""}},
      {"a fraction with an integer suffix",
       "7.5%\r6\r",
       6,
       {"? 7.5%", "", "Type mismatch", "Redo from start", "? 6", ""}},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.name);
    TestMachine test;
    startAt(test, 1, 1);
    test.keyboard.type(c.keys);
    // The comparison is exact, so 1E308 must be read as the very double that the literal 1e308
    // gives.
    EXPECT_EQ(readNumber(test.machine), c.value);
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(row(test, 1 + static_cast<int>(i)), c.rows[i]) << "row " << 1 + i;
    }
  }
}

// Three reads follow one another down the screen, using rows 1, 2 and 3 onwards. Blanks on both
// sides are dropped from the value, and a comma makes the line refused, so the last read returns
// the N typed for its second question on row 6.
TEST(LineInputAnswers, TextsAsTheParserReadsThem) {
  TestMachine test;
  startAt(test, 1, 1);
  test.keyboard.type("  y  \r");
  EXPECT_EQ(readText(test.machine), "y");
  test.keyboard.type("y");
  test.keyboard.press(Key::extended(X::Right));
  test.keyboard.type("\r");
  EXPECT_EQ(readText(test.machine), "y") << "the blank that Right entered is dropped";
  test.keyboard.type("y,n\rN\r");
  EXPECT_EQ(readText(test.machine), "N");
  EXPECT_EQ(row(test, 3), "? y,n");
  EXPECT_EQ(row(test, 5), "Redo from start");
  EXPECT_EQ(row(test, 6), "? N");
}

TEST(LineInputRows, CellsATypedAheadRunFilledAndAKeyRemovedAreBlanked) {
  const struct {
    const char* name;
    std::string keys;
    std::string row;  // its first 10 cells
  } cases[] = {
      {"Backspace after the run", "12\b\r", "? 1 XXXXXX"},
      {"Esc after the run", "123\x1b\r", "?    XXXXX"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestMachine test;
    startAt(test, 1, 1);
    // Ten X's stand where the read will write, so a cell that was blanked can be told from one
    // that was not touched. For "12" and Backspace, the question mark and its blank take two cells
    // and the 1 a third; the fourth, covered only by the removed 2, must be blank, and six X's
    // remain.
    test.machine.console.putText(std::string(10, 'X'));
    test.machine.console.locate(1, 1);
    test.keyboard.type(c.keys);
    readAcceptedLine(test.machine, acceptAll);
    // Old cells behind the line stay; those the line covered for a moment are blanks again.
    EXPECT_EQ(rowText(test.screen(), 1).substr(0, 10), c.row);
  }
}

// The question mark and its blank fill columns 79 and 80. Begun on row 24, the typed line needs
// one scroll and Enter a second, which takes the question mark to row 22 and the answer to 23.
// Begun on row 25, the question mark stays outside the window, and only the answer moves up from
// row 24 to 23.
TEST(LineInputRows, AQuestionMarkAtColumn79LeavesTypingToTheNextRow) {
  const struct {
    const char* name;
    int startRow;
    int questionRow;  // after the scrolling, Enter's included
    int typedRow;
    Place cursorAfter;
  } cases[] = {
      {"inside the text window", 3, 3, 4, {5, 1}},
      {"on its last row the window scrolls", 24, 22, 23, {24, 1}},
      {"on row 25 typing goes on at row 24", 25, 25, 23, {24, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestMachine test;
    startAt(test, c.startRow, 79);
    test.keyboard.type("y\r");
    EXPECT_EQ(readText(test.machine), "y");
    // The text counts from 0, so position 78 is column 79. The row is not trimmed here because the
    // blank in column 80 is part of the check.
    EXPECT_EQ(rowText(test.screen(), c.questionRow).substr(78), "? ");
    EXPECT_EQ(row(test, c.typedRow), "y");
    EXPECT_EQ(cursor(test), c.cursorAfter);
  }
}

// Two cells for the question mark and 78 letters make exactly 80, so the cursor is already on row
// 4 when Enter comes. Enter then ends that empty row, and the next output starts on row 5.
TEST(LineInputRows, AnAnswerEndingInColumn80LeavesOneEmptyRow) {
  TestMachine test;
  startAt(test, 3, 1);
  test.keyboard.type(std::string(78, 'a') + "\r");
  readAcceptedLine(test.machine, acceptAll);
  EXPECT_EQ(row(test, 3), "? " + std::string(78, 'a'));
  EXPECT_EQ(row(test, 4), "");
  EXPECT_EQ(cursor(test), (Place{5, 1}));
}

// Of the 100 letters 78 fit on row 3 and 22 go to row 4. Home brings the cursor back to row 3, and
// Enter ends that row only, leaving the rest of the line on the screen under the cursor.
TEST(LineInputRows, EnterOnAnEarlierRowBreaksFromThatRow) {
  TestMachine test;
  startAt(test, 3, 1);
  test.keyboard.type(std::string(100, 'a'));
  test.keyboard.press(Key::extended(X::Home));
  test.keyboard.type("\r");
  readAcceptedLine(test.machine, acceptAll);
  EXPECT_EQ(cursor(test), (Place{4, 1})) << "the next output starts on a row of the typed line";
  EXPECT_EQ(row(test, 4), std::string(22, 'a'));
}

struct BreakKey {
  const char* name;
  Key key;
};
const BreakKey breakKeys[] = {{"Ctrl-C", Key::character(3)},
                              {"Ctrl-Break", Key::extended(X::CtrlBreak)}};

// Home moves the cursor to the front, so the check on row 7 shows that the word goes behind the
// text and not to the cursor. The keys queued after the break must not become part of the line.
TEST(LineInputBreak, StopsWithBreakBehindTheTypedText) {
  for (const BreakKey& c : breakKeys) {
    SCOPED_TRACE(c.name);
    TestMachine test;
    test.keyboard.type("12");
    test.keyboard.press(Key::extended(X::Home));
    test.keyboard.press(c.key);
    test.keyboard.type("9\r");
    // Stays false only if the stop leaves the function from inside readNumber(), without handing
    // back a value.
    bool returned = false;
    const int status = test.run([&] {
      startAt(test, 7, 1);
      readNumber(test.machine);
      returned = true;
    });
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(returned);
    EXPECT_EQ(row(test, 7), "? 12*Break*");
    EXPECT_EQ(row(test, 8), "Hit any key to return to system");
  }
}

// The break is already queued when the read begins, yet the question mark is still written first
// and the word follows it directly.
TEST(LineInputBreak, ABreakTypedBeforeTheReadStopsItAtOnce) {
  for (const BreakKey& c : breakKeys) {
    SCOPED_TRACE(c.name);
    TestMachine test;
    test.keyboard.press(c.key);
    const int status = test.run([&] {
      startAt(test, 1, 1);
      readText(test.machine);
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(row(test, 1), "? *Break*");
  }
}

// The cursor is on row 3 when the break comes, while the text ends after 22 letters on row 4. The
// word has to go to the end of the text, or it would overwrite letters.
TEST(LineInputBreak, IsWrittenAtTheEndOfALineOverTwoRows) {
  TestMachine test;
  test.keyboard.type(std::string(100, 'a'));
  test.keyboard.press(Key::extended(X::Home));
  test.keyboard.press(Key::character(3));
  test.run([&] {
    startAt(test, 3, 1);
    readText(test.machine);
  });
  EXPECT_EQ(row(test, 3), "? " + std::string(78, 'a'));
  EXPECT_EQ(row(test, 4), std::string(22, 'a') + "*Break*");
}

TEST(LineInputEnd, RedirectedInputEndingInARead) {
  // The first argument says whether input is the keyboard and the second whether output is the
  // screen; here only the input is redirected.
  TestMachine test(false, true);
  // No Enter follows, so the input runs out in the middle of a line. The 4 is not taken as an
  // answer.
  test.keyboard.type("4");
  const int status = test.run([&] {
    startAt(test, 1, 1);
    readNumber(test.machine);
  });
  EXPECT_EQ(status, 255);
  EXPECT_EQ(row(test, 1), "? 4") << "typed characters are shown while output is the screen";
  // Looking for the text at position 0 only makes this a check of how the row starts, which leaves
  // the address behind it open.
  EXPECT_EQ(row(test, 2).rfind("Input past end of file in module QUORVATH at address ", 0), 0u);
  EXPECT_EQ(row(test, 3), "") << "no key is waited for with input redirected";
}

TEST(LineInputStreams, RedirectedOutputGetsThePromptAndRefusalsButNoEcho) {
  TestMachine test(true, false);
  test.keyboard.type("bad\rok\r");
  EXPECT_EQ(readAcceptedLine(test.machine, refusingBad(Refusal::TypeMismatch)), "ok");
  // The first line end closes the prompt's row, as the typed text is not sent, and the second is
  // the empty row of the refusal. The accepted answer adds only its prompt and a line end.
  EXPECT_EQ(test.streams.output, "? \r\n\r\nType mismatch\r\nRedo from start\r\n? \r\n");
  EXPECT_EQ(row(test, 1), "") << "the screen shows nothing of the read";
}

// The first read shows that whole lines still work with both ends redirected. The second finds a 4
// with no Enter behind it and ends the program with status 255.
TEST(LineInputStreams, BothRedirectedTheEndOfInputIsReportedOnTheStream) {
  TestMachine test(false, false);
  test.keyboard.type("12\r4");
  const int status = test.run([&] {
    EXPECT_EQ(readNumber(test.machine), 12);
    readNumber(test.machine);
  });
  EXPECT_EQ(status, 255);
  const std::string& out = test.streams.output;
  EXPECT_EQ(out.rfind("? \r\n? \r\nInput past end of file in module QUORVATH at address ", 0), 0u)
      << out;
  EXPECT_EQ(out.find("Hit any key"), std::string::npos);
}

// A read runs until the script of keys is used up; the last frame shown is the one the user
// saw while the editor waited for the next key.
ScreenFrame waitingFrame(TestMachine& test) {
  // Once the keys have run out the read ends with a Stop, which is the expected way out here. Any
  // other exception still fails the test.
  try {
    readAcceptedLine(test.machine, acceptAll);
  } catch (const Stop&) {
  }
  return test.display.last;
}

// The question mark and its blank take columns 1 and 2, so index 0 is in column 3. After "ab" the
// cursor is in column 5, and one Left puts it in 4. Insert is pressed after Left in the second
// case, because Left would end insert mode, as the third case shows.
TEST(LineInputCursor, IsShownWhileWaitingShapedByTheMode) {
  const struct {
    const char* name;
    std::vector<Key> keys;
    CursorShape shape;
    int column;
  } cases[] = {
      {"overwrite: underline",
       {Key::character('a'), Key::character('b')},
       CursorShape::Underline,
       5},
      {"insert: lower half block",
       {Key::character('a'), Key::character('b'), Key::extended(X::Left), Key::extended(X::Insert)},
       CursorShape::HalfBlock,
       4},
      {"Left ends insert mode",
       {Key::character('a'), Key::extended(X::Insert), Key::extended(X::Left)},
       CursorShape::Underline,
       3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestMachine test;
    startAt(test, 5, 1);
    for (const Key& key : c.keys) test.keyboard.press(key);
    const ScreenFrame frame = waitingFrame(test);
    EXPECT_TRUE(frame.cursorVisible);
    EXPECT_EQ(frame.cursorShape, c.shape);
    EXPECT_EQ(frame.cursorRow, 5);
    EXPECT_EQ(frame.cursorColumn, c.column);
  }
}

TEST(LineInputLimit, The256thCharacterBeepsAndTheLineKeeps255) {
  TestMachine test;
  startAt(test, 1, 1);
  // A second between the keys makes the editor take each one by itself. Typed all at once they
  // would form runs of sixteen, and a whole run would be refused instead of the last character.
  for (int i = 0; i < 256; ++i) test.keyboard.typeAt(seconds(i + 1), "x");
  test.keyboard.typeAt(seconds(300), "\r");
  EXPECT_EQ(readAcceptedLine(test.machine, acceptAll), std::string(255, 'x'));
  EXPECT_EQ(test.display.bellsRung, 1u);
}

TEST(LineInputLimit, ATypedAheadRunThatDoesNotFitIsRefusedWhole) {
  TestMachine test;
  startAt(test, 1, 1);
  // Fifteen runs of sixteen give 240 characters. The next would make 256, one too many, so all
  // sixteen are dropped with a single beep, and Enter accepts what is there.
  test.keyboard.type(std::string(256, 'x') + "\r");
  EXPECT_EQ(readAcceptedLine(test.machine, acceptAll), std::string(240, 'x'))
      << "the sixteenth run of 16 would pass the limit";
  EXPECT_EQ(test.display.bellsRung, 1u);
}

TEST(LineInputLimit, ARefusedRunAndTheBeepingKeyBehindItRingTwice) {
  TestMachine test;
  startAt(test, 1, 1);
  test.keyboard.typeAt(seconds(1), std::string(250, 'x'));  // one at a time, each entered
  test.keyboard.pressAt(seconds(2), Key::character('y'));
  // With the key above these make six y's, which would take the line from 250 to 256. Up arrives
  // in the same second and ends the run, so the refusal's beep and the key's own beep fall
  // together and must both be counted.
  for (int i = 0; i < 5; ++i) test.keyboard.pressAt(seconds(2), Key::character('y'));
  test.keyboard.pressAt(seconds(2), Key::extended(X::Up));
  test.keyboard.typeAt(seconds(3), "\r");
  EXPECT_EQ(readAcceptedLine(test.machine, acceptAll), std::string(250, 'x'));
  EXPECT_EQ(test.display.bellsRung, 2u);
}

// A paste into a full line: every run of 16 is refused with a beep, and the beeps ring together
// once the paste has been taken, before the frame that shows it, not with a write each.
TEST(LineInputLimit, RefusedRunsTypedAheadRingTogetherBeforeTheNextFrame) {
  TestMachine test;
  startAt(test, 1, 1);
  test.keyboard.typeAt(seconds(1), std::string(250, 'x'));
  // Forty-eight characters are three runs of sixteen. None fits behind 250, so three bells are
  // due, and they must come in one ring.
  test.keyboard.typeAt(seconds(2), std::string(48, 'y'));
  test.keyboard.typeAt(seconds(3), "\r");
  EXPECT_EQ(readAcceptedLine(test.machine, acceptAll), std::string(250, 'x'));
  ASSERT_EQ(test.display.rings.size(), 1u);
  EXPECT_EQ(test.display.rings[0].bells, 3u);
  EXPECT_GT(test.display.presents, test.display.rings[0].afterPresents)
      << "the line is shown again after the bells";
}

// Neither key enters anything, so the number is still 1, and each of them adds one bell.
TEST(LineInputKeys, BeepingKeysRingTheBell) {
  TestMachine test;
  startAt(test, 1, 1);
  test.keyboard.press(Key::extended(X::Up));
  test.keyboard.press(Key::character(7));
  test.keyboard.type("1\r");
  EXPECT_EQ(readNumber(test.machine), 1);
  EXPECT_EQ(test.display.bellsRung, 2u);
}

TEST(LineInputKeys, CtrlTShowsAndHidesTheKeyLine) {
  TestMachine test;
  startAt(test, 1, 1);
  // Code 20 is Ctrl-T. The escape ends before the y, since y is not a hexadecimal digit, and the
  // letter shows that the read goes on after the key line is switched.
  test.keyboard.type("\x14y\r");
  EXPECT_EQ(readText(test.machine), "y");
  EXPECT_EQ(row(test, 25).substr(0, 9), "1       2");
  // The second read starts with the key line still shown, so the same key now hides it and leaves
  // row 25 empty.
  test.keyboard.type("\x14\r");
  readText(test.machine);
  EXPECT_EQ(row(test, 25), "");
}

// Pause holds until a further key, which it swallows; a key typed before the Pause is not that
// key, even when both wait in the queue before the read begins.
TEST(LineInputKeys, PauseHoldsUntilAFurtherKeyAndSwallowsIt) {
  const struct {
    const char* name;
    seconds pauseAt;  // 0: typed ahead with everything else
  } cases[] = {
      {"a Pause while the read waits", seconds(1)},
      {"a Pause typed ahead behind a key", seconds(0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestMachine test;
    startAt(test, 1, 1);
    test.keyboard.type("4");
    test.keyboard.pressAt(c.pauseAt, Key::extended(X::Pause));
    test.keyboard.typeAt(c.pauseAt + seconds(1), "z");  // the hold waits for it
    test.keyboard.typeAt(c.pauseAt + seconds(2), "2\r");
    // The answer 42 shows that only the z was lost. Had the 4 ended the hold, the z would have
    // gone into the line and the number would have been refused.
    EXPECT_EQ(readNumber(test.machine), 42);
    EXPECT_EQ(row(test, 1), "? 42");
  }
}

// The 4 and the Pause come in the same second, so the 4 has another key behind it and may be held
// back as a run. No character follows the swallowed z to end that run, so the read must show the 4
// before it waits again, with the cursor behind it in column 4.
TEST(LineInputKeys, CharactersHeldBackByAPauseAreShownOnceItsHoldEnds) {
  TestMachine test;
  startAt(test, 1, 1);
  test.keyboard.typeAt(seconds(1), "4");
  test.keyboard.pressAt(seconds(1), Key::extended(X::Pause));
  test.keyboard.typeAt(seconds(2), "z");
  // The script ends here: the frame left is the one shown while the editor waits on.
  const ScreenFrame frame = waitingFrame(test);
  EXPECT_EQ(trimmed(rowText(frame, 1)), "? 4");
  EXPECT_TRUE(frame.cursorVisible);
  EXPECT_EQ(frame.cursorColumn, 4);
}

// Keeps the frame the display showed each time the console waited for a key.
class WatchingKeyboard : public testing::ScriptedKeyboard {
 public:
  WatchingKeyboard(testing::VirtualClock& clock, const testing::RecordingDisplay& display)
      : ScriptedKeyboard(clock), display_(display) {}
  bool waitForKey(std::optional<Instant> deadline) override {
    // Stores a copy before the wait begins, since the display's last frame changes as the read
    // goes on.
    framesAtWaits.push_back(display_.last);
    return ScriptedKeyboard::waitForKey(deadline);
  }
  std::vector<ScreenFrame> framesAtWaits;

 private:
  const testing::RecordingDisplay& display_;
};

TEST(LineInputKeys, APauseTypedAheadHoldsTheReadWithItsQuestionMarkShown) {
  // The machine is put together by hand because the watching keyboard has to take the place of the
  // usual one. The ports come first, as the keyboard keeps a reference to their display and the
  // machine is built on both.
  testing::TestPorts ports(true, true);
  WatchingKeyboard keyboard(ports.clock, ports.display);
  Machine machine(Ports{ports.display, keyboard, ports.clock, ports.files, ports.streams});
  machine.console.clearScreen();
  keyboard.press(Key::extended(X::Pause));
  keyboard.typeAt(seconds(1), "z");  // ends the hold and is swallowed
  keyboard.typeAt(seconds(2), "5\r");
  EXPECT_EQ(readNumber(machine), 5);
  ASSERT_FALSE(keyboard.framesAtWaits.empty());
  // The first wait is the one made by the hold, as the Pause was queued before the read. The
  // question mark must have been presented by then, or the user would be looking at an empty
  // screen during the hold.
  EXPECT_EQ(trimmed(rowText(keyboard.framesAtWaits.front(), 1)), "?");
}

// The key lies between the 5 and Enter, so if it were entered as a character or ended the read,
// the number or the row would differ.
TEST(LineInputKeys, CtrlPrintScreenChangesNothingWithoutAPrinter) {
  TestMachine test;
  startAt(test, 1, 1);
  test.keyboard.type("5");
  test.keyboard.press(Key::extended(X::CtrlPrintScreen));
  test.keyboard.type("\r");
  EXPECT_EQ(readNumber(test.machine), 5);
  EXPECT_EQ(row(test, 1), "? 5");
}

}  // namespace
}  // namespace quorvath::console
