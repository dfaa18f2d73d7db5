// The Console over its display and streams: refused arguments stop the program with nothing
// changed, every print is shown when it returns, and a redirected standard output receives the
// printed characters in order with the fit rule counted over its own columns.

#include "console/console.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "console/stops.h"
#include "support/fakes/test_machine.h"
#include "support/screens/golden.h"

namespace quorvath::console {
namespace {

using testing::rowText;
using testing::TestMachine;

// Each case lies just outside a range, or is legal only in another state. The call must throw a
// fatal stop and leave the frame and the attribute as they were before it.
TEST(ConsoleRefusals, StopWithIllegalFunctionCallAndChangeNothing) {
  const struct {
    const char* name;
    std::function<void(Console&)> call;
    bool keyLine = false;
  } cases[] = {
      {"locate row 0", [](Console& c) { c.locate(0, 1); }},
      {"locate row 26", [](Console& c) { c.locate(26, 1); }},
      {"locate column 0", [](Console& c) { c.locate(1, 0); }},
      {"locate column 81", [](Console& c) { c.locate(1, 81); }},
      {"locate row 25 under the key line", [](Console& c) { c.locate(25, 80); }, true},
      {"foreground 32", [](Console& c) { c.setColor(32); }},
      {"foreground -1", [](Console& c) { c.setColor(-1, 0); }},
      {"background 16", [](Console& c) { c.setColor(0, 16); }},
      {"screen mode 1", [](Console& c) { c.setScreenMode(1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh machine for each case keeps one case's stop or key line from reaching the next.
    TestMachine test;
    Console& console = test.machine.console;
    const int status = test.run([&] {
      // Foreground 14 on background 1 gives attribute 1 * 16 + 14 = 0x1E, the value checked after
      // the stop.
      console.setColor(14, 1);
      console.printText("abc");
      if (c.keyLine) console.screen().setKeyLineShown(true);
      const ScreenFrame before = console.screen().frame();
      try {
        c.call(console);
      } catch (const Stop& stop) {
        EXPECT_EQ(stop.kind, StopKind::Fatal);
        EXPECT_EQ(stop.code, ErrorCode::IllegalFunctionCall);
        EXPECT_EQ(console.screen().frame(), before);
        EXPECT_EQ(console.screen().attribute(), 0x1E);
        // Thrown on so that run sees the stop and turns it into the status 255 expected below.
        throw;
      }
      ADD_FAILURE() << "the call was accepted";
    });
    EXPECT_EQ(status, 255);
  }
}

TEST(ConsoleAccepts, TheEdgesOfEachRange) {
  TestMachine test;
  Console& console = test.machine.console;
  EXPECT_EQ(test.run([&] {
    // Row 25 is allowed because this test does not show the key line; the same call is refused
    // above once it is shown.
    console.locate(25, 80);
    console.locate(24, 1);
    // 31 and 15 are the last values accepted; 32 and 16 are refused above.
    console.setColor(31, 15);
    console.setColor(0);
    console.setScreenMode(0);
  }),
            0);
}

TEST(ConsoleScreenMode, ZeroLeavesTextColoursAndCursorAlone) {
  TestMachine test;
  Console& console = test.machine.console;
  test.run([&] {
    // Chosen colours and an unfinished line give the comparison something to lose if mode 0
    // cleared the screen or reset the attribute.
    console.setColor(12, 3);
    console.printText("half a line");
    const ScreenFrame before = console.screen().frame();
    const std::uint8_t attribute = console.screen().attribute();
    console.setScreenMode(0);
    EXPECT_EQ(console.screen().frame(), before);
    EXPECT_EQ(console.screen().attribute(), attribute);
  });
}

TEST(ConsoleOutput, EveryPrintIsShownWhenItReturns) {
  TestMachine test;
  Console& console = test.machine.console;
  test.run([&] {
    console.clearScreen();
    console.printText("a");
    // Checked inside the run, between prints, so a display brought up to date only at the end
    // would fail.
    EXPECT_EQ(test.screen().at(1, 1).character, 'a');
    console.printLine("b");
    // The b follows the a on row 1, and the line end then moves the cursor to row 2.
    EXPECT_EQ(test.screen().cursorRow, 2);
    console.locate(10, 5);
    EXPECT_EQ(test.screen().cursorRow, 10);
    EXPECT_EQ(test.screen().cursorColumn, 5);
  });
}

// Clearing, colour and locate leave no bytes in the stream; only printed text and line ends do,
// and the text does not reach the display.
TEST(ConsoleStreamMode, WritesCharactersInOrderWithCrLf) {
  TestMachine test(true, false);
  Console& console = test.machine.console;
  test.run([&] {
    console.clearScreen();
    console.setColor(10);
    console.locate(5, 30);
    console.printLine(" ");
    // Printed without a line end, so the next item joins it on the same output line.
    console.printText("Hit Dice");
    console.printLine(" = 3");
  });
  EXPECT_EQ(test.streams.output, " \r\nHit Dice = 3\r\n");
  EXPECT_EQ(rowText(test.screen(), 1), std::string(80, ' ')) << "prints bypass the display";
  EXPECT_EQ(test.screen().cursorRow, 5) << "locate still acts on the display";
  EXPECT_EQ(test.screen().cursorColumn, 30);
}

// An item moves to a new line when the columns already used plus its length exceed 80, unless it
// starts at column 1. The count belongs to the stream, not to the display's cursor.
TEST(ConsoleStreamMode, FitRuleCountsTheOutputColumnsWithoutWrapping) {
  const struct {
    const char* name;
    std::function<void(Console&)> print;
    std::string expected;
  } cases[] = {
      {"an item that fits exactly stays",
       [](Console& c) {
         // 75 + 5 = 80 just fills the line, so no line end is put between the items.
         c.printText(std::string(75, 'a'));
         c.printText("bbbbb");
       },
       std::string(75, 'a') + "bbbbb"},
      {"an item one too long moves to a new line",
       [](Console& c) {
         // 75 + 6 = 81 is one too many, so CR LF comes before the second item.
         c.printText(std::string(75, 'a'));
         c.printText("bbbbbb");
       },
       std::string(75, 'a') + "\r\nbbbbbb"},
      {"a long item from column 1 is not broken",
       [](Console& c) { c.printLine(std::string(100, 'x')); }, std::string(100, 'x') + "\r\n"},
      {"past column 80 every item moves",
       [](Console& c) {
         // The long item leaves the count at 100, past the edge, so even one character moves.
         c.printText(std::string(100, 'x'));
         c.printText("y");
       },
       std::string(100, 'x') + "\r\ny"},
      {"an empty item always fits",
       [](Console& c) {
         // 80 + 0 still fits, so the only CR LF is the one printLine adds itself.
         c.printText(std::string(80, 'x'));
         c.printLine("");
       },
       std::string(80, 'x') + "\r\n"},
      {"locate does not move the stream column",
       [](Console& c) {
         // 70 + 11 = 81, so the item moves. Had locate set the stream column back to 1, the 11
         // characters would have fitted and no CR LF would appear.
         c.printText(std::string(70, 'x'));
         c.locate(1, 1);
         c.printText("0123456789z");
       },
       std::string(70, 'x') + "\r\n0123456789z"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestMachine test(true, false);
    test.run([&] { c.print(test.machine.console); });
    EXPECT_EQ(test.streams.output, c.expected);
  }
}

}  // namespace
}  // namespace quorvath::console
