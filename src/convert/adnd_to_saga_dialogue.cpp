/*
 * Runs one AD&D-to-SAGA conversion on the console, from the questions to the closing answer. The
 * steps share the AdndToSagaValues in the program state: the input screen fills them and calls the
 * rules as it goes, and the record line and the results screen only read them. Each rule call must
 * follow the input it reads, and each spell answer must follow the rating it squares. The typed
 * Y/N answers pass through state.answer one after another, the closing one last.
 */
#include "convert/adnd_to_saga_dialogue.h"

#include <string>
#include <string_view>

#include "console/line_input.h"
#include "console/number_output.h"
#include "convert/adnd_to_saga_rules.h"
#include "convert/conversion_wait.h"

namespace quorvath::convert {

namespace {

// The second colour is set after the prompt and before the reading starts, so callers need not set
// a colour of their own.
double askNumber(console::Machine& machine, std::string_view prompt) {
  machine.console.setColor(10);
  machine.console.printLine(prompt);
  machine.console.setColor(11);
  return console::readNumber(machine);
}

std::string askYesNo(console::Machine& machine, std::string_view question) {
  machine.console.setColor(13);
  machine.console.printLine(question);
  machine.console.setColor(15);
  return console::readText(machine);
}

void inputScreen(console::Machine& machine, ProgramState& state) {
  AdndToSagaValues& values = state.adndToSaga;
  machine.console.clearScreen();
  machine.console.printLine(" ");
  values.maxMovementRating =
      askNumber(machine, "Please enter the monster's Maximum Movement Rating :");
  values.hitDice = askNumber(machine, "Please enter the monster's Hit Dice (no +/- modifiers) :");
  values.hdModifier = askNumber(machine, "Please enter the HD modifier (if none, then enter 0) :");
  values.maxIntelligenceScore =
      askNumber(machine, "Please enter the monster's Maximum Intelligence Score :");
  // The Intellect Rating must be stored before the Sorcery answer is applied, because a "Y"
  // squares it: a score of 15 gives 15 / 2 = 7 and then 49 points.
  deriveIntellect(values);
  state.answer = askYesNo(machine, "Can the monster use Sorcery? <Y/N>");
  // An answer that is neither yes nor no is not asked again; the dialogue goes on with the next
  // input.
  applySorceryAnswer(values, state.answer);
  values.maxMoraleRating = askNumber(machine, "Please enter the monster's Maximum Morale Rating :");
  deriveEssence(values);
  // This overwrites the Sorcery answer, which must have been applied by now.
  state.answer = askYesNo(machine, "Can the monster use Mysticism? <Y/N>");
  applyMysticismAnswer(values, state.answer);
  values.maxDamage = askNumber(
      machine, "Please enter the monster's maximum possible damage (not Special Attacks) :");
  values.armorClass =
      askNumber(machine, "Please enter the monster's Armor Class (Number Only, no -) :");
  machine.console.printLine(" ");
}

// The array order is the order in which the values are handed to the record. The HD modifier and
// the derived ratings are not among the six.
void recordLine(console::Machine& machine, const AdndToSagaValues& values) {
  const double fields[] = {values.maxMovementRating, values.hitDice,   values.maxIntelligenceScore,
                           values.maxMoraleRating,   values.maxDamage, values.armorClass};
  machine.recordFile.openRecordFile("MonStat2.DAT");
  machine.recordFile.writeRecord(fields);
  machine.recordFile.closeRecordFile();
}

// The shown-only values are worked out after their label is on screen, so an overflow stops the
// program with that label showing.
void resultsScreen(console::Console& screen, const AdndToSagaValues& values) {
  screen.clearScreen();
  screen.printLine(" ");

  screen.setColor(11);
  screen.printText("The monsters Coordination Rating     =");
  // Results the rules return as 32-bit integers go through printLongLine, those held as double
  // through printNumberLine.
  console::printLongLine(screen, coordinationRating(values));

  screen.setColor(15);
  screen.printLine(" ");
  screen.printText("The monsters Physique Rating         =");
  console::printNumberLine(screen, physiqueRating(values));

  screen.setColor(13);
  screen.printLine(" ");
  screen.printText("The monsters Intellect Rating        =");
  // Stored on the input screen and only read here, like the Essence Rating and both spell point
  // totals.
  console::printNumberLine(screen, values.intellectRating);

  screen.printLine(" ");
  screen.setColor(10);
  screen.printText("The monsters Sorcery Spell Points    =");
  console::printNumberLine(screen, values.sorcerySpellPoints);

  screen.setColor(13);
  screen.printLine(" ");
  screen.printText("The monsters Essence Rating          =");
  console::printNumberLine(screen, values.essenceRating);

  screen.printLine(" ");
  screen.setColor(10);
  screen.printText("The monsters Mysticism Spell Points  =");
  console::printNumberLine(screen, values.mysticismSpellPoints);

  screen.setColor(9);
  screen.printLine(" ");
  screen.printText("The monsters Damage Rating is        +");
  console::printLongLine(screen, damageRating(values));

  screen.setColor(15);
  screen.printLine(" ");
  screen.printText("The monsters Total Damage per attack =");
  console::printNumberLine(screen, totalDamagePerAttack(values));

  screen.setColor(14);
  screen.printLine(" ");
  // The minus sign is part of the label, as the plus sign is for the Damage Rating: Armor Class 4
  // gives a rating of 3, printed after the "-".
  screen.printText("The monsters Defense Rating is       -");
  console::printLongLine(screen, defenseRating(values));
}

// Returns the answer as it was read; it is not checked here.
std::string closingQuestion(console::Machine& machine) {
  console::Console& screen = machine.console;
  screen.setColor(13);
  screen.printLine(" ");
  screen.setColor(12);
  screen.printLine("Would you like to convert another monster? <Y/N>");
  screen.printLine(" ");
  screen.setColor(15);
  return console::readText(machine);
}

}  // namespace

void runAdndToSaga(console::Machine& machine, ProgramState& state) {
  inputScreen(machine, state);
  // The record file is closed before any shown-only value is worked out, so an overflow on the
  // results screen comes after the record was written.
  recordLine(machine, state.adndToSaga);
  showConversionWait(machine, state.wait);
  resultsScreen(machine.console, state.adndToSaga);
  state.answer = closingQuestion(machine);
}

}  // namespace quorvath::convert
