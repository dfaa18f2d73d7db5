// Numbers on the screen: the form and its trailing blank are one item under the fit rule, and
// the line ends behind it.

#include "console/number_output.h"

#include <gtest/gtest.h>

#include <string>

#include "support/fakes/test_machine.h"
#include "support/screens/golden.h"

namespace quorvath::console {
namespace {

using testing::rowText;
using testing::TestMachine;

// One print call with the column it starts from and the place where its text must appear; columns
// count from 1.
struct OutputCase {
  const char* name;
  int startColumn;
  void (*print)(Console&);
  int itemRow;  // rows below the start row
  int itemColumn;
  const char* item;
};

TEST(NumberOutput, TheNumberAndItsBlankMoveTogether) {
  // The screen is 80 columns wide, so an item fits when its start column plus its length minus 1
  // is at most 80. " 123 " has five characters: from 76 it ends at 80 and stays, from 77 it would
  // end at 81 and moves whole to column 1 of the next row. The widest long takes twelve with its
  // blank, so 69 is its last start.
  const OutputCase cases[] = {
      {"2.5 from column 1", 1, [](Console& c) { printNumberLine(c, 2.5); }, 0, 1, " 2.5 "},
      {"123 needs five columns and gets four", 77, [](Console& c) { printNumberLine(c, 123); }, 1,
       1, " 123 "},
      {"123 fits exactly", 76, [](Console& c) { printNumberLine(c, 123); }, 0, 76, " 123 "},
      {"a negative value has no leading blank", 78, [](Console& c) { printNumberLine(c, -1); }, 0,
       78, "-1 "},
      {"the widest long fits exactly", 69, [](Console& c) { printLongLine(c, -2147483647 - 1); }, 0,
       69, "-2147483648 "},
      {"the widest long one column too far", 70,
       [](Console& c) { printLongLine(c, -2147483647 - 1); }, 1, 1, "-2147483648 "},
      {"a long from column 1", 1, [](Console& c) { printLongLine(c, 42); }, 0, 1, " 42 "},
  };
  const int startRow = 5;
  for (const OutputCase& c : cases) {
    SCOPED_TRACE(c.name);
    TestMachine test;
    Console& console = test.machine.console;
    console.clearScreen();
    console.locate(startRow, c.startColumn);
    c.print(console);

    const int row = startRow + c.itemRow;
    const std::string shown = rowText(test.screen(), row);
    const auto at = static_cast<std::size_t>(c.itemColumn - 1);
    EXPECT_EQ(shown.substr(at, std::string(c.item).size()), c.item);
    // Only blanks may stand left of the item; a form with a leading blank shows its first visible
    // character one place further in.
    EXPECT_EQ(shown.find_first_not_of(' '), at + (c.item[0] == ' ' ? 1 : 0));
    // A moved item must leave nothing behind on the row where it started.
    if (c.itemRow > 0) {
      EXPECT_EQ(rowText(test.screen(), startRow), std::string(80, ' '));
    }
    // The line break after an item that ends at column 80 moves down one row only.
    EXPECT_EQ(test.screen().cursorRow, row + 1);
    EXPECT_EQ(test.screen().cursorColumn, 1);
  }
}

TEST(NumberOutput, IsPresentedAtOnce) {
  TestMachine test;
  Console& console = test.machine.console;
  console.clearScreen();
  // Counted after clearScreen, so that presents made by clearing can't satisfy the check.
  const std::size_t before = test.display.presents;
  printNumberLine(console, 0.5);
  EXPECT_GT(test.display.presents, before);
  EXPECT_EQ(rowText(test.screen(), 1).substr(0, 5), " .5  ");
}

TEST(NumberOutput, RedirectedOutputGetsTheSameTextAndALineEnd) {
  TestMachine test(true, false);
  Console& console = test.machine.console;
  printNumberLine(console, 2.5);
  printLongLine(console, -3);
  printNumberLine(console, 1e20);
  EXPECT_EQ(test.streams.output, " 2.5 \r\n-3 \r\n 1D+20 \r\n");
}

TEST(NumberOutput, RedirectedOutputKeepsTheFitRule) {
  TestMachine test(true, false);
  Console& console = test.machine.console;
  // This leaves four columns of the eighty, one too few for " 123 ", so a line end must come
  // before the number as well as after it.
  console.printText(std::string(76, 'x'));
  printNumberLine(console, 123);
  EXPECT_EQ(test.streams.output, std::string(76, 'x') + "\r\n 123 \r\n");
}

}  // namespace
}  // namespace quorvath::console
