#pragma once
// The two conversions' worked examples, described once: the answers typed, the record they
// leave, and the screens the program writes for them. Each test derives from these what it
// compares (see written_screen.h); a variant names only what it changes.

#include <string>
#include <string_view>

#include "support/keys/typed_answers.h"
#include "support/screens/written_screen.h"

namespace quorvath::testing {

// A screen's first row is a blank written in the colour the screen starts in, which the one
// before it leaves.
inline constexpr int startColor = 7;        // the console's when the program starts
inline constexpr int afterInputColor = 11;  // an input screen's last read
inline constexpr int afterWaitColor = 0;    // the wait's last pass

// The wait between an input screen and the results: three passes of dots and one of blanks.
WrittenScreen conversionWaitScreen(int colorBefore = afterInputColor);

// SAGA to AD&D: menu choice 1, then the six ratings.
inline constexpr std::string_view sagaToAdndChoice = "1";

struct SagaRatings {
  std::string coordination = "6";
  std::string physique = "9";
  std::string intellect = "5";
  std::string essence = "7";
  std::string damage = "4";
  std::string defense = "3";
};

Answers sagaToAdndAnswers(const SagaRatings& ratings = {});
// The menu choice that starts the conversion, then the ratings.
Answers sagaToAdndFromTheMenu(const SagaRatings& ratings = {});
inline constexpr std::string_view sagaToAdndRecord = "6,9,3,5,10,7,0,4\r\n";  // MonStat.DAT

// Its reads waiting; answered() types the ratings into them.
WrittenScreen sagaToAdndInputScreen(int colorBefore = startColor);

// The results' values that other answers in the tests change.
struct SagaToAdndShown {
  std::string armorClass = "4";
};

// Ending in the read of the closing answer.
WrittenScreen sagaToAdndResultsScreen(const SagaToAdndShown& shown = {},
                                      int colorBefore = afterWaitColor);

// AD&D to SAGA: menu choice 2, then the nine answers.
inline constexpr std::string_view adndToSagaChoice = "2";

struct AdndAnswers {
  std::string movement = "12";
  std::string hitDice = "4";
  std::string modifier = "1";
  std::string intelligence = "10";
  std::string sorcery = "y";
  std::string morale = "9";
  std::string mysticism = "n";
  std::string damage = "8";
  std::string armorClass = "5";
};

Answers adndToSagaAnswers(const AdndAnswers& answers = {});
Answers adndToSagaFromTheMenu(const AdndAnswers& answers = {});
inline constexpr std::string_view adndToSagaRecord = "12,4,10,9,8,5\r\n";  // MonStat2.DAT

WrittenScreen adndToSagaInputScreen(int colorBefore = startColor);

struct AdndToSagaShown {
  std::string intellect = "5";
  std::string sorcery = "25";
  std::string defense = "2";  // behind the label's own minus sign
};

WrittenScreen adndToSagaResultsScreen(const AdndToSagaShown& shown = {},
                                      int colorBefore = afterWaitColor);

}  // namespace quorvath::testing
