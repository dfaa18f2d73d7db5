/*
 * Runs one SAGA-to-AD&D conversion on the console: six ratings are read, a record is written, the
 * wait is shown and the results are printed. The steps share the SagaToAdndValues in the program
 * state, where Hit Dice, Intelligence and Armor Class are stored as soon as their ratings are in.
 * The record and the results screen rely on those three, so the reading must come first. The other
 * results are worked out while their lines are being printed.
 */
#include "convert/saga_to_adnd_dialogue.h"

#include <string_view>

#include "console/line_input.h"
#include "console/number_output.h"
#include "convert/conversion_wait.h"
#include "convert/saga_to_adnd_rules.h"

namespace quorvath::convert {

namespace {

// Returns the number as readNumber gives it; no range is checked here.
double askRating(console::Machine& machine, std::string_view prompt) {
  machine.console.setColor(10);
  machine.console.printLine(prompt);
  machine.console.setColor(11);
  return console::readNumber(machine);
}

}  // namespace

void runSagaToAdnd(console::Machine& machine, ProgramState& state) {
  readSagaRatings(machine, state.sagaToAdnd);
  writeSagaRecord(machine, state.sagaToAdnd);
  showConversionWait(machine, state.wait);
  showSagaResults(machine, state);
}

void readSagaRatings(console::Machine& machine, SagaToAdndValues& values) {
  console::Console& screen = machine.console;
  screen.clearScreen();
  screen.printLine(" ");
  values.coordinationRating =
      askRating(machine, "Please enter the monster's Coordination Rating :");
  values.physiqueRating = askRating(machine, "Please enter the monster's Physique Rating :");
  // Worked out before the next prompt, so an overflow stops the program right here. A Physique
  // Rating of 20 gives 20 / 3 = 6.
  values.hitDice = hitDice(values.physiqueRating);
  values.intellectRating = askRating(machine, "Please enter the monster's Intellect Rating :");
  values.intelligence = intelligence(values.intellectRating);
  values.essenceRating = askRating(machine, "Please enter the monster's Essence Rating :");
  values.damageRating =
      askRating(machine, "Please enter the monster's Damage Rating (Number Only, no +) :");
  values.defenseRating =
      askRating(machine, "Please enter the monster's Defense Rating (Number Only, no -) :");
  // The stored Armor Class is passed in as the fallback. A Defense Rating of 2.5 has no row, so
  // the value from the previous conversion stays, or the initial 0 on the first one.
  values.armorClass = armorClassFor(values.defenseRating, values.armorClass);
  screen.printLine(" ");
}

// Position gives each of the eight numbers its meaning, so the order must stay. Hit Dice and
// Intelligence stand right after the ratings they come from; the Damage and Defense Ratings are
// not written.
void writeSagaRecord(console::Machine& machine, const SagaToAdndValues& values) {
  // The seventh place is kept for a value this conversion does not produce.
  const double record[] = {values.coordinationRating,
                           values.physiqueRating,
                           values.hitDice,
                           values.intellectRating,
                           values.intelligence,
                           values.essenceRating,
                           0,
                           values.armorClass};
  machine.recordFile.openRecordFile("MonStat.DAT");
  machine.recordFile.writeRecord(record);
  machine.recordFile.closeRecordFile();
}

// Takes the whole program state because the closing answer is stored in it; the conversion's
// values are only read.
void showSagaResults(console::Machine& machine, ProgramState& state) {
  const SagaToAdndValues& values = state.sagaToAdnd;
  console::Console& screen = machine.console;
  screen.clearScreen();
  screen.printLine(" ");

  screen.setColor(11);
  screen.printText("The monster's Maximum Movement Rating =");
  // The label is already printed when the value is worked out, so an overflow here stops the
  // program with the label on screen and no number after it.
  console::printNumberLine(screen, maxMovementRating(values));

  screen.setColor(15);
  screen.printLine(" ");
  screen.printText("The monster's Hit Dice                =");
  console::printNumberLine(screen, values.hitDice);
  screen.setColor(15);
  screen.printText("The monster's Maximum Hit Points      =");
  console::printNumberLine(screen, maxHitPoints(values));

  screen.setColor(10);
  screen.printLine(" ");
  screen.printText("The monster's Morale                  =");
  console::printNumberLine(screen, morale(values));

  screen.setColor(9);
  screen.printLine(" ");
  screen.printText("The monster's Maximum Damage is       =");
  console::printNumberLine(screen, maxDamage(values));

  screen.setColor(14);
  screen.printLine(" ");
  screen.printText("The monster's Armor Class             =");
  console::printNumberLine(screen, values.armorClass);

  screen.setColor(13);
  screen.printLine(" ");
  screen.printText("The monster's Intelligence            =");
  console::printNumberLine(screen, values.intelligence);

  screen.setColor(13);
  // An Intellect Rating of 1.25 is stored as Intelligence 2.5, which has no band, so no line is
  // printed; the blank line below follows in either case.
  if (const auto band = intelligenceBandLine(values.intelligence)) screen.printLine(*band);
  screen.printLine(" ");
  screen.setColor(12);
  screen.printLine("Would you like to convert another monster? <Y/N>");
  screen.printLine(" ");
  screen.setColor(15);
  // Stored as it was read; nothing here acts on it.
  state.answer = console::readText(machine);
}

}  // namespace quorvath::convert
