/*
 * Draws the title screen from top to bottom, reads the menu number into the program state and
 * returns the step it leads to. Most lines follow one another by their line breaks, while the
 * coloured addresses and the menu are placed by row and column, so the two ways of placing text
 * must agree on the rows.
 */
#include "flow/title_menu.h"

#include <string_view>

#include "console/line_input.h"

namespace quorvath::flow {

namespace {

// Each piece of an address is placed on its own and ends with a line break, so the next piece
// is always placed explicitly; only the foreground changes, the blue background stays.
struct AddressPiece {
  int row;
  int column;
  std::string_view text;
  int color;
};

// Each column is the one before plus the length of its text: "quorvath" starts at 35 and has 8
// letters, so "@" stands at 43.
constexpr AddressPiece mailAddress[] = {
    {5, 35, "quorvath", 14}, {5, 43, "@", 12},   {5, 44, "rpg", 14},
    {5, 47, ".", 12},        {5, 48, "lan", 14},
};

constexpr AddressPiece webAddress[] = {
    {7, 1, "http", 14}, {7, 5, "://", 11},
    {7, 8, "www", 14},  {7, 11, ".", 11},
    {7, 12, "rpg", 14}, {7, 15, ".", 11},
    {7, 16, "lan", 14}, {7, 19, "/", 11},
    {7, 20, "~", 11},   {7, 21, "quorvath                      ", 14},
};

// The parameter is auto because the two address arrays differ in length, 5 pieces and 10.
void writePieces(console::Console& screen, const auto& pieces) {
  for (const AddressPiece& piece : pieces) {
    screen.locate(piece.row, piece.column);
    screen.setColor(piece.color);
    screen.printLine(piece.text);
  }
}

}  // namespace

FlowStep showTitleMenu(console::Machine& machine, convert::ProgramState& state) {
  console::Console& screen = machine.console;
  screen.clearScreen();
  screen.setColor(10, 1);
  screen.printLine("SAGA, DRAGONLANCE and AD&D are trademarks of Wizards of the Coast, Inc.");
  screen.printLine("They are used here without permission; no challenge to them is intended.");
  screen.setColor(0, 0);
  screen.printLine(" ");
  screen.setColor(15, 1);
  screen.printLine("Quorvath Monster Converter, by the Quorvath team  ");
  screen.printLine("E-Mail questions or comments to :                 ");
  // The pieces go over the trailing blanks of the line just printed on row 5. The line break of
  // the last one leaves the cursor on row 6, where the next line belongs.
  writePieces(screen, mailAddress);
  // The last piece left its own colour set, so the text colour has to be set again.
  screen.setColor(15);
  screen.printLine("Latest version always available at my web site :  ");
  writePieces(screen, webAddress);
  screen.setColor(15);
  screen.printLine("Quorvath is free software: copy and share it.     ");
  screen.setColor(13, 0);
  screen.locate(10, 15);
  screen.printLine("Welcome to Quorvath!");
  screen.printLine("");
  screen.setColor(10);
  screen.locate(12, 15);
  screen.printLine("What option would you like to use today?");
  screen.locate(13, 15);
  screen.printLine(" ");
  screen.setColor(9);
  constexpr std::string_view menu[] = {"1) SAGA to AD&D Monster Converter",
                                       "2) AD&D to SAGA Monster Converter", " ",
                                       "99) Get me outta here!", " "};
  // The five entries, blank ones included, take rows 14 to 18 and leave row 19 for the answer; a
  // longer menu would run into it.
  int row = 14;
  for (std::string_view entry : menu) {
    screen.locate(row++, 15);
    screen.printLine(entry);
  }
  screen.locate(19, 15);
  screen.setColor(11);
  state.menuChoice = console::readNumber(machine);
  return nextStep(FlowStep::TitleMenu, state);
}

}  // namespace quorvath::flow
