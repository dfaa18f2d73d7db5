// The shared table of line editor key cases (tests/keys/line_keys.txt), run in-process at the
// title menu's prompt: each case with its keys typed ahead all at once, and again with each key
// arriving on its own, since no case may depend on how the keys are grouped in time.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "console/line_input.h"
#include "console/stops.h"
#include "support/fakes/test_machine.h"
#include "support/keys/key_cases.h"
#include "support/screens/golden.h"

namespace quorvath::console {
namespace {

using testing::CaseEnd;
using testing::KeyCase;
using testing::keyCaseCell;
using testing::keyCaseLastRow;
using testing::TestMachine;

// Plays key cases from a table against a simulated machine and compares the resulting screen,
// cursor and bell count with what each case expects. runCase queues the keys, then calls
// readNumber, and the case's ending decides how the read must stop and which check follows. Both
// parameterised tests go through runCase and differ only in the Arrival they pass. The remaining
// tests exercise the table's parser on its own, with texts it must read and texts it must refuse.
enum class Arrival : std::uint8_t { TypedAhead, OneByOne };

void pressKeys(TestMachine& test, const KeyCase& c, Arrival arrival) {
  int moment = 0;
  const auto press = [&](Key key) {
    if (arrival == Arrival::TypedAhead) {
      test.keyboard.press(key);
    } else {
      // Moments count up from Instant{}: the first key falls at second 1, the next at second 2, so
      // no two share an instant.
      test.keyboard.pressAt(Instant{} + std::chrono::seconds(++moment), key);
    }
  };
  for (const testing::KeyPress& p : c.presses) {
    if (p.typed) {
      // The cast to an unsigned byte keeps a code such as 0x82 at 130; where char is signed it
      // would otherwise be negative.
      for (char code : p.characters) press(Key::character(static_cast<std::uint8_t>(code)));
    } else {
      // Dereferenced without a check because the parser refuses a case that names an unknown key.
      press(*testing::pcKeyNamed(p.keyName));
    }
  }
}

// Reads at the menu's place until the keys run out: the last frame is the one the read showed
// while it waited for a key that never came.
void readUntilKeysRunOut(TestMachine& test) {
  try {
    readNumber(test.machine);
    ADD_FAILURE() << "the read ended with a number";
  } catch (const Stop& stop) {
    // Running out of keys surfaces as this very stop; another kind or code means the read ended
    // for a different reason.
    EXPECT_EQ(stop.kind, StopKind::Fatal);
    EXPECT_EQ(stop.code, ErrorCode::InputPastEndOfFile);
  }
}

// Indexes count along the typed line, not along one screen row: keyCaseCell maps each to its row
// and column, so a line that wraps is read back as one string.
std::string cellsFrom(const ScreenFrame& frame, std::size_t from, std::size_t count) {
  std::string codes;
  for (std::size_t i = from; i < from + count; ++i) {
    const testing::CellPlace place = keyCaseCell(i);
    codes += static_cast<char>(frame.at(place.row, place.column).character);
  }
  return codes;
}

// How many cells the line can cover from index `from` to the end of `lastRow`.
std::size_t cellsUpTo(std::size_t from, int lastRow) {
  // Stops at the first index whose row lies below lastRow; a `from` already past it gives 0.
  std::size_t count = 0;
  while (keyCaseCell(from + count).row <= lastRow) ++count;
  return count;
}

std::string row(const ScreenFrame& frame, int r) {
  return testing::trimmed(testing::rowText(frame, r));
}

// Only for cases that wait: cursor and insertMode are dereferenced here, and a case whose read
// ended leaves its cursor empty.
void expectWaiting(const ScreenFrame& frame, const KeyCase& c) {
  const std::size_t length = c.line.size();
  EXPECT_EQ(cellsFrom(frame, 0, length), c.line) << "the line";
  const std::size_t rest = cellsUpTo(length, keyCaseLastRow);
  // Blanks are demanded through the last row a line can reach, so characters left behind by a
  // deletion fail the case.
  EXPECT_EQ(cellsFrom(frame, length, rest), std::string(rest, ' ')) << "cells beyond the line";
  const testing::CellPlace place = keyCaseCell(*c.cursor);
  EXPECT_TRUE(frame.cursorVisible);
  EXPECT_EQ(frame.cursorRow, place.row) << "the cursor's row";
  EXPECT_EQ(frame.cursorColumn, place.column) << "the cursor's column";
  EXPECT_EQ(frame.cursorShape, *c.insertMode ? CursorShape::HalfBlock : CursorShape::Underline)
      << "the cursor's shape tells the mode";
}

// An accepted line here is not a number, so the read answers with "Redo from start", prompts again
// and waits once more. That second wait is where the keys run out, and the reason this ending also
// goes through readUntilKeysRunOut.
void expectAccepted(const ScreenFrame& frame, const KeyCase& c) {
  const std::size_t length = c.line.size();
  // The rows checked below are fixed numbers that hold only for a line staying on the prompt's
  // row, so a longer one ends the check here.
  ASSERT_EQ(keyCaseCell(length).row, testing::keyCasePromptRow) << "an accepted line fits a row";
  EXPECT_EQ(cellsFrom(frame, 0, length), c.line);
  const std::size_t rest = cellsUpTo(length, testing::keyCasePromptRow);
  EXPECT_EQ(cellsFrom(frame, length, rest), std::string(rest, ' '));
  EXPECT_EQ(row(frame, 20), "");
  EXPECT_EQ(row(frame, 21), "Redo from start");
  EXPECT_EQ(row(frame, 22), "?");
  EXPECT_TRUE(frame.cursorVisible);
  EXPECT_EQ(frame.cursorRow, 22);
  EXPECT_EQ(frame.cursorColumn, 3);
  EXPECT_EQ(frame.cursorShape, CursorShape::Underline);
}

// The break mark follows the line's last character directly: after "ab" the row must show
// "ab*Break*" and then blanks.
void expectBroken(const ScreenFrame& frame, const KeyCase& c) {
  const std::string shown = c.line + "*Break*";
  ASSERT_EQ(keyCaseCell(shown.size()).row, testing::keyCasePromptRow);
  EXPECT_EQ(cellsFrom(frame, 0, shown.size()), shown);
  const std::size_t rest = cellsUpTo(shown.size(), testing::keyCasePromptRow);
  EXPECT_EQ(cellsFrom(frame, shown.size(), rest), std::string(rest, ' '));
  EXPECT_EQ(row(frame, 20), "Hit any key to return to system");
}

void runCase(const KeyCase& c, Arrival arrival) {
  TestMachine test;
  Console& console = test.machine.console;
  console.clearScreen();
  console.locate(testing::keyCasePromptRow, testing::keyCasePromptColumn);
  console.setColor(11);
  // The keys must be queued before the read begins, since the read runs to its end within the
  // calls below.
  pressKeys(test, c, arrival);
  switch (c.then) {
    case CaseEnd::Waits:
      readUntilKeysRunOut(test);
      expectWaiting(test.screen(), c);
      break;
    case CaseEnd::Accepts:
      readUntilKeysRunOut(test);
      expectAccepted(test.screen(), c);
      break;
    case CaseEnd::Breaks:
      // Here the stop is left to test.run, which reports it as an exit status, instead of being
      // caught as in readUntilKeysRunOut.
      EXPECT_EQ(test.run([&] { readNumber(test.machine); }), normalExitStatus);
      expectBroken(test.screen(), c);
      break;
  }
  // Still reached when an ASSERT in a helper fails, because that returns from the helper alone.
  EXPECT_EQ(test.display.bellsRung, static_cast<std::size_t>(c.bells)) << "bells";
}

// Called while the tests are being registered, outside any test body, where an escaping exception
// could not be reported as a test failure.
std::vector<KeyCase> casesOrNone() {
  try {
    return testing::lineKeyCases();
  } catch (const testing::KeyCaseError&) {
    return {};  // LineKeysTable.Reads says why
  }
}

TEST(LineKeysTable, Reads) {
  EXPECT_NO_THROW(EXPECT_FALSE(testing::lineKeyCases().empty()));
}

// "Left*2" becomes two presses while "y"*3 stays one press of "yyy", which makes four in all. A
// bar inside quotes does not split the field, and the comment and blank line still count towards
// sourceLine, hence 3.
TEST(LineKeysTable, ReadsTextsRepeatsAndEscapes) {
  const auto cases = testing::parseKeyCases(
      "# a comment\n"
      "\n"
      "a-1 | \"a|b\\\"\\\\\\x82\" Left*2 \"y\"*3 | waits | \"a|b\\\"\" \"x\"*2 | 1 | insert | 2\r\n"
      "b | Ctrl-C | breaks | \"\" | - | - | 0\n");
  ASSERT_EQ(cases.size(), 2u);
  const KeyCase& a = cases[0];
  EXPECT_EQ(a.name, "a-1");
  EXPECT_EQ(a.sourceLine, 3);
  ASSERT_EQ(a.presses.size(), 4u);
  EXPECT_EQ(a.presses[0].characters, "a|b\"\\\x82");
  EXPECT_EQ(a.presses[1].keyName, "Left");
  EXPECT_EQ(a.presses[2].keyName, "Left");
  EXPECT_EQ(a.presses[3].characters, "yyy");
  EXPECT_EQ(a.line, "a|b\"xx");
  EXPECT_EQ(a.cursor, 1u);
  EXPECT_EQ(a.insertMode, true);
  EXPECT_EQ(a.bells, 2);
  EXPECT_EQ(cases[1].then, CaseEnd::Breaks);
  EXPECT_FALSE(cases[1].cursor);
}

TEST(LineKeysTable, RefusesWhatItCannotRead) {
  const struct {
    const char* name;
    const char* text;
  } cases[] = {
      {"six fields", "a | Left | waits | \"\" | 0 | overwrite\n"},
      {"an unknown key", "a | Lefty | waits | \"\" | 0 | overwrite | 0\n"},
      {"a control character typed as text", "a | \"\\x07\" | waits | \"\" | 0 | overwrite | 0\n"},
      {"an open text", "a | \"ab | waits | \"\" | 0 | overwrite | 0\n"},
      {"a cursor beyond the line", "a | Left | waits | \"ab\" | 3 | overwrite | 0\n"},
      {"a cursor where the read ended", "a | Enter | accepts | \"x\" | 1 | - | 0\n"},
      {"an unknown mode", "a | Left | waits | \"\" | 0 | replace | 0\n"},
      {"a repeat of none", "a | Left*0 | waits | \"\" | 0 | overwrite | 0\n"},
      {"a name taken twice",
       "a | Left | waits | \"\" | 0 | overwrite | 0\n"
       "a | Left | waits | \"\" | 0 | overwrite | 0\n"},
      {"a name with a capital", "A | Left | waits | \"\" | 0 | overwrite | 0\n"},
      {"a line too long", "a | Left | waits | \"x\"*256 | 0 | overwrite | 0\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(testing::parseKeyCases(c.text), testing::KeyCaseError);
  }
}

class LineKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(LineKeys, TypedAhead) {
  SCOPED_TRACE("line_keys.txt line " + std::to_string(GetParam().sourceLine));
  runCase(GetParam(), Arrival::TypedAhead);
}

TEST_P(LineKeys, OneByOne) {
  SCOPED_TRACE("line_keys.txt line " + std::to_string(GetParam().sourceLine));
  runCase(GetParam(), Arrival::OneByOne);
}

// GoogleTest allows only letters, digits and underscores in these names, so "a-1" becomes "a_1".
std::string testName(const ::testing::TestParamInfo<KeyCase>& info) {
  std::string name = info.param.name;
  for (char& c : name) {
    if (c == '-') c = '_';
  }
  return name;
}

// GoogleTest adds a failing test for a parameterised suite without any cases; this keeps it from
// doing so when casesOrNone returns an empty list.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(LineKeys);
INSTANTIATE_TEST_SUITE_P(Table, LineKeys, ::testing::ValuesIn(casesOrNone()), testName);

}  // namespace
}  // namespace quorvath::console
