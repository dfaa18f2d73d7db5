/*
 * Plays the closing scene: a thank-you page with two timed pauses, then an imitated command prompt
 * whose letters and dots appear one by one, and last the program stop. The pauses take the
 * machine's keys and clock, while the typed text is paced by a busy count after a character. One
 * set of counters lives for the whole scene and goes by reference into those counts.
 */
#include "flow/farewell.h"

#include <cstdint>
#include <string_view>

#include "console/pause.h"
#include "console/stops.h"
#include "convert/conversion_wait.h"

namespace quorvath::flow {

namespace {

// The farewell keeps its own counters; nothing of the program's state is touched.
struct FarewellCounters {
  float itemCounter = 0;
  float busyCounter = 0;
};

constexpr std::int32_t letterCount = 30000;
constexpr std::int32_t dotCount = 2000;

struct DotGroup {
  int items;
  std::string_view item;
};

// The 240 dots fill rows 13 to 15 exactly; the blanks then run on into row 16.
constexpr DotGroup dotGroups[] = {{75, "."}, {75, "."}, {90, "."}, {75, " "}};

// The busy count comes after the print, so the wait falls between this letter and whatever is
// printed next.
void typeLetter(console::Machine& machine, FarewellCounters& counters, std::string_view letter) {
  machine.console.printText(letter);
  convert::busyCount(machine, counters.busyCounter, letterCount);
}

}  // namespace

void showFarewell(console::Machine& machine) {
  console::Console& screen = machine.console;
  FarewellCounters counters;

  screen.clearScreen();
  screen.setColor(13);
  screen.printLine("Thank you for using this product.");
  screen.printLine("May be v4.0 if I find enough to add.");
  screen.printLine(" ");
  screen.setColor(11);
  screen.printLine("Thanks to everone on the DragonLance Listserv ");
  screen.printLine("for testing this product and for the suggestions.");
  screen.printLine("As much as I would like to thank each of you here,");
  screen.printLine("there's not enough room, but you know who you are.");
  screen.printLine("I couldn't have made this what it is without your help.");
  console::pauseSeconds(machine.keys, machine.clock(), 8);
  screen.printLine(" ");
  screen.setColor(7);
  screen.printLine("Dropping to DOS to prep machine for program end...");
  console::pauseSeconds(machine.keys, machine.clock(), 2);

  screen.clearScreen();
  screen.setScreenMode(0);
  screen.setColor(7);
  screen.printText("C:\\>");
  typeLetter(machine, counters, "d");
  typeLetter(machine, counters, "i");
  typeLetter(machine, counters, "r");
  // The nine lines from here take rows 3 to 11, so the second prompt stands on row 12 and the dots
  // begin on row 13. A line added or removed here moves the dots as well.
  screen.locate(3, 1);
  screen.printLine(" Volume in drive C is unlabled");
  screen.printLine(" Volume Serial Number is 2F5S-K381");
  screen.printLine(" Directory of C:\\");
  screen.printLine("");
  screen.printLine(".              <DIR>        01-01-89  1:45p .");
  screen.printLine("..             <DIR>        01-01-89  1:45p ..");
  screen.printLine("         0 file(s)              0 bytes");
  screen.printLine("         2 dir(s)   9,547,618,917 bytes free");
  screen.printLine("");

  screen.printText("C:\\>");
  typeLetter(machine, counters, "p");
  typeLetter(machine, counters, "r");
  typeLetter(machine, counters, "e");
  // No busy count follows the last letter; the line break and the first dot come straight after
  // it.
  screen.printText("p");
  screen.printLine("");

  // The blanks are paced like the dots, so the last group holds the scene for 75 more counts
  // before the goodbye.
  for (const DotGroup& group : dotGroups) {
    for (counters.itemCounter = 1; counters.itemCounter <= static_cast<float>(group.items);
         counters.itemCounter += 1) {
      screen.setColor(7);
      screen.printText(group.item);
      convert::busyCount(machine, counters.busyCounter, dotCount);
    }
  }

  screen.setColor(11);
  screen.printLine("Bye-bye!");
  console::stopProgram();
}

}  // namespace quorvath::flow
