// The title screen and the program-choice prompt as the user sees them: whole screens with
// their colours, the placed address pieces, and the redraw after a stray menu entry.

#include "flow/title_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "flow/program_choice.h"
#include "support/fakes/test_machine.h"
#include "support/screens/golden.h"

namespace quorvath::flow {
namespace {

using console::ScreenFrame;
using testing::expectGolden;
using testing::rowText;
using testing::TestMachine;

// Runs the title menu until the first step other than the title itself is chosen.
ScreenFrame titleAfter(std::string_view keys, convert::ProgramState& state) {
  TestMachine test;
  test.keyboard.type(keys);
  test.run([&] {
    while (showTitleMenu(test.machine, state) == FlowStep::TitleMenu) {
    }
  });
  return test.screen();
}

TEST(TitleMenu, ScreenAsDrawn) {
  convert::ProgramState state;
  expectGolden(titleAfter("1\r", state), "title_menu");
  EXPECT_EQ(state.menuChoice, 1);
}

// What a user sees: a blank cell shows only its background, and its foreground is whatever
// colour the clearing found, so only the background of blanks is compared.
std::string visible(const ScreenFrame& frame) {
  std::string seen;
  for (const console::Cell& cell : frame.cells) {
    seen += static_cast<char>(cell.character);
    seen += static_cast<char>(cell.character == ' ' ? cell.attribute & 0xF0 : cell.attribute);
  }
  return seen;
}

TEST(TitleMenu, AStrayEntryRedrawsTheSameScreen) {
  convert::ProgramState first;
  const std::string direct = visible(titleAfter("2\r", first));
  for (const char* stray : {"0\r", "-1\r", "1.5\r", "3\r", "98\r", "100\r"}) {
    SCOPED_TRACE(stray);
    convert::ProgramState state;
    EXPECT_EQ(visible(titleAfter(std::string(stray) + "2\r", state)), direct);
    EXPECT_EQ(state.menuChoice, 2);
  }
}

// The program-choice prompt leaves its own colours behind; the title screen does not show them.
TEST(TitleMenu, AYesAtTheProgramChoiceRedrawsTheSameScreen) {
  convert::ProgramState first;
  const std::string direct = visible(titleAfter("2\r", first));
  TestMachine test;
  convert::ProgramState state;
  test.keyboard.type("y\r2\r");
  test.run([&] {
    ASSERT_EQ(askProgramChoice(test.machine, state), FlowStep::TitleMenu);
    EXPECT_EQ(showTitleMenu(test.machine, state), FlowStep::AdndToSaga);
  });
  EXPECT_EQ(visible(test.screen()), direct);
}

struct Span {
  int row;
  int firstColumn;
  int lastColumn;
};

TEST(TitleMenu, BlueBandAndAddressPiecesSitInTheirColumns) {
  convert::ProgramState state;
  const ScreenFrame screen = titleAfter("1\r", state);
  const auto background = [&](int row, int column) {
    return screen.at(row, column).attribute >> 4;
  };
  const auto foreground = [&](int row, int column) {
    return screen.at(row, column).attribute & 15;
  };
  for (int row = 4; row <= 8; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(background(row, 1), 1);
    EXPECT_EQ(background(row, 50), 1);
    EXPECT_EQ(background(row, 51), 0);
  }
  EXPECT_EQ(rowText(screen, 5).substr(0, 34), "E-Mail questions or comments to : ");
  const struct {
    Span span;
    int color;
  } pieces[] = {
      {{5, 35, 42}, 14}, {{5, 43, 43}, 12}, {{5, 44, 46}, 14}, {{5, 47, 47}, 12}, {{5, 48, 50}, 14},
      {{7, 1, 4}, 14},   {{7, 5, 7}, 11},   {{7, 8, 10}, 14},  {{7, 11, 11}, 11}, {{7, 12, 14}, 14},
      {{7, 15, 15}, 11}, {{7, 16, 18}, 14}, {{7, 19, 19}, 11}, {{7, 20, 20}, 11}, {{7, 21, 50}, 14},
  };
  for (const auto& piece : pieces) {
    for (int column = piece.span.firstColumn; column <= piece.span.lastColumn; ++column) {
      SCOPED_TRACE(std::to_string(piece.span.row) + "," + std::to_string(column));
      EXPECT_EQ(foreground(piece.span.row, column), piece.color);
    }
  }
  EXPECT_EQ(rowText(screen, 5)[42], '@');
  EXPECT_EQ(rowText(screen, 7).substr(4, 3), "://");
}

TEST(ProgramChoice, PromptAsDrawn) {
  TestMachine test;
  convert::ProgramState state;
  test.keyboard.type("Y\r");
  FlowStep next = FlowStep::ProgramEnd;
  test.run([&] { next = askProgramChoice(test.machine, state); });
  expectGolden(test.screen(), "program_choice");
  EXPECT_EQ(state.answer, "Y");
  EXPECT_EQ(next, FlowStep::TitleMenu);
}

}  // namespace
}  // namespace quorvath::flow
