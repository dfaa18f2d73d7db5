#pragma once
// A screen described once, by what the program writes on it row by row, and the three ways the
// tests compare it: the text of a run with redirected output, the rows a terminal shows, and the
// frame drawn in-process.

#include <string>
#include <vector>

#include "console/ports.h"
#include "support/keys/typed_answers.h"

namespace quorvath::testing {

struct WrittenRow {
  int row;           // 1-based
  std::string text;  // exactly as written, trailing blank included: a blank row is " "
  int color;         // of every character of the text, its blanks too, on black
};

// The rows follow one another from row 1; the rows below them stay blank.
using WrittenScreen = std::vector<WrittenRow>;

// The screen once the answers are typed: from the top, each read (a row of "? " alone) shows the
// next answer behind its mark, in the read's colour. Reads beyond the answers still wait.
WrittenScreen answered(WrittenScreen screen, const Answers& answers);

// What a run with redirected output writes for the screen: every row's text and CR LF.
std::string redirectedText(const WrittenScreen& screen);

// The frame shows the screen and nothing else: each row's text, every cell of it in the row's
// colour on black (blanks too), every other row blank.
void expectFrameShows(const console::ScreenFrame& frame, const WrittenScreen& screen);

// The checks the comparisons share. The described row of each row number from 1 to `rows`, null
// for a row the screen leaves blank.
std::vector<const WrittenRow*> rowsByNumber(const WrittenScreen& screen, int rows);

// Colours of the cells as one vector each, so that a row in a wrong colour fails once.
struct ShownColours {
  std::vector<int> foreground;
  std::vector<int> background;
};
// Every foreground is `color`, every background black.
void expectColours(const ShownColours& shown, int color);

}  // namespace quorvath::testing
