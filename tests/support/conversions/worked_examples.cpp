/*
 * Turns the worked examples' answers into the two things a test compares or types: lists of
 * answers in prompt order, and screens as lists of rows with number, text and colour. The input
 * screens grow from prompt tables through one helper, which works out the row numbers; the wait
 * and results screens are written out row by row. Each screen takes the colour left by the screen
 * before it for its blank first row, so the colours chain from input through wait to results.
 * Apart from the few fields a caller passes in, the values shown are fixed text.
 */
#include "support/conversions/worked_examples.h"

namespace quorvath::testing {
namespace {

// A number as the program prints it: a blank where a minus sign would stand, and one behind.
std::string printed(const std::string& number) {
  // "12" becomes " 12 " and "-3" becomes "-3 ", so a result line reads "= 12 " with one blank
  // after the equals sign.
  return (number.starts_with('-') ? "" : " ") + number + " ";
}

// The prompts of an input screen from row 2, each with its read on the row below it, and a
// blank row after the last read.
struct Prompt {
  std::string text;
  int color;
  // Kept apart from the prompt's colour because the read below a prompt is written in a colour of
  // its own.
  int readColor;
};

// Row numbers follow from how many rows are there already. The first prompt finds one row and
// takes 2, its read takes 3, the second prompt takes 4; six prompts therefore end with a blank on
// row 14 and nine with one on row 20. At least one prompt is needed, since the closing blank takes
// its colour from the last.
WrittenScreen inputScreen(int colorBefore, const std::vector<Prompt>& prompts) {
  WrittenScreen screen = {{1, " ", colorBefore}};
  for (const Prompt& prompt : prompts) {
    const int row = static_cast<int>(screen.size()) + 1;
    screen.push_back({row, prompt.text, prompt.color});
    screen.push_back({row + 1, "? ", prompt.readColor});
  }
  screen.push_back({static_cast<int>(screen.size()) + 1, " ", prompts.back().readColor});
  return screen;
}

}  // namespace

// The last row is written in colour 0, which is why a results screen starts in afterWaitColor.
// Each pass is 80 characters long.
WrittenScreen conversionWaitScreen(int colorBefore) {
  const std::string dots(80, '.');
  return {
      {1, " ", colorBefore},
      {2, "Please hold while we convert statistics...", 13},
      {3, dots, 1},  // blue, light blue, light cyan
      {4, dots, 9},
      {5, dots, 11},
      {6, std::string(80, ' '), 0},
  };
}

// The order must match the prompts of sagaToAdndInputScreen, because answers are matched to reads
// by position alone.
Answers sagaToAdndAnswers(const SagaRatings& ratings) {
  return {ratings.coordination, ratings.physique, ratings.intellect,
          ratings.essence,      ratings.damage,   ratings.defense};
}

Answers sagaToAdndFromTheMenu(const SagaRatings& ratings) {
  Answers answers = sagaToAdndAnswers(ratings);
  // The choice goes in front because the menu reads it before the first rating is asked for.
  answers.insert(answers.begin(), std::string(sagaToAdndChoice));
  return answers;
}

// Six prompts put the reads on the odd rows 3 to 13. The last one's read colour has to stay equal
// to afterInputColor, the wait screen's default start.
WrittenScreen sagaToAdndInputScreen(int colorBefore) {
  return inputScreen(
      colorBefore, {
                       {"Please enter the monster's Coordination Rating :", 10, 11},
                       {"Please enter the monster's Physique Rating :", 10, 11},
                       {"Please enter the monster's Intellect Rating :", 10, 11},
                       {"Please enter the monster's Essence Rating :", 10, 11},
                       {"Please enter the monster's Damage Rating (Number Only, no +) :", 10, 11},
                       {"Please enter the monster's Defense Rating (Number Only, no -) :", 10, 11},
                   });
}

// Only the armor class can vary here; a test whose ratings alter another result cannot describe
// its screen through this function as it stands.
WrittenScreen sagaToAdndResultsScreen(const SagaToAdndShown& shown, int colorBefore) {
  return {
      {1, " ", colorBefore},
      {2, "The monster's Maximum Movement Rating =" + printed("12"), 11},
      {3, " ", 15},
      {4, "The monster's Hit Dice                =" + printed("3"), 15},
      {5, "The monster's Maximum Hit Points      =" + printed("24"), 15},
      {6, " ", 10},
      {7, "The monster's Morale                  =" + printed("14"), 10},
      {8, " ", 9},
      {9, "The monster's Maximum Damage is       =" + printed("8"), 9},
      {10, " ", 14},
      {11, "The monster's Armor Class             =" + printed(shown.armorClass), 14},
      {12, " ", 13},
      {13, "The monster's Intelligence            =" + printed("10"), 13},
      {14, "The monster's Intelligence Rating is Avg (8-10)", 13},
      {15, " ", 13},
      {16, "Would you like to convert another monster? <Y/N>", 12},
      {17, " ", 12},
      {18, "? ", 15},
  };
}

// Nine answers in the order of the prompts in adndToSagaInputScreen, with the two Y/N answers in
// fifth and seventh place.
Answers adndToSagaAnswers(const AdndAnswers& answers) {
  return {answers.movement,     answers.hitDice, answers.modifier,
          answers.intelligence, answers.sorcery, answers.morale,
          answers.mysticism,    answers.damage,  answers.armorClass};
}

Answers adndToSagaFromTheMenu(const AdndAnswers& answers) {
  Answers typed = adndToSagaAnswers(answers);
  typed.insert(typed.begin(), std::string(adndToSagaChoice));
  return typed;
}

// The Y/N questions have their own pair of colours, 13 and 15; the screen still ends on a read in
// 11, as the wait screen expects.
WrittenScreen adndToSagaInputScreen(int colorBefore) {
  return inputScreen(
      colorBefore,
      {
          {"Please enter the monster's Maximum Movement Rating :", 10, 11},
          {"Please enter the monster's Hit Dice (no +/- modifiers) :", 10, 11},
          {"Please enter the HD modifier (if none, then enter 0) :", 10, 11},
          {"Please enter the monster's Maximum Intelligence Score :", 10, 11},
          {"Can the monster use Sorcery? <Y/N>", 13, 15},
          {"Please enter the monster's Maximum Morale Rating :", 10, 11},
          {"Can the monster use Mysticism? <Y/N>", 13, 15},
          {"Please enter the monster's maximum possible damage (not Special Attacks) :", 10, 11},
          {"Please enter the monster's Armor Class (Number Only, no -) :", 10, 11},
      });
}

// The signs of the damage and defense rows belong to the labels, and the number brings its own
// leading blank: a defense of "2" shows as "- 2 ".
WrittenScreen adndToSagaResultsScreen(const AdndToSagaShown& shown, int colorBefore) {
  return {
      {1, " ", colorBefore},
      {2, "The monsters Coordination Rating     =" + printed("6"), 11},
      {3, " ", 15},
      {4, "The monsters Physique Rating         =" + printed("13"), 15},
      {5, " ", 13},
      {6, "The monsters Intellect Rating        =" + printed(shown.intellect), 13},
      {7, " ", 13},
      {8, "The monsters Sorcery Spell Points    =" + printed(shown.sorcery), 10},
      {9, " ", 13},
      {10, "The monsters Essence Rating          =" + printed("4"), 13},
      {11, " ", 13},
      {12, "The monsters Mysticism Spell Points  =" + printed("0"), 10},
      {13, " ", 9},
      {14, "The monsters Damage Rating is        +" + printed("4"), 9},
      {15, " ", 15},
      {16, "The monsters Total Damage per attack =" + printed("17"), 15},
      {17, " ", 14},
      {18, "The monsters Defense Rating is       -" + printed(shown.defense), 14},
      {19, " ", 13},
      {20, "Would you like to convert another monster? <Y/N>", 12},
      {21, " ", 12},
      {22, "? ", 15},
  };
}

}  // namespace quorvath::testing
