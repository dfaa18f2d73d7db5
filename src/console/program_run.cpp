#include "console/program_run.h"

#include <chrono>
#include <cstdio>
#include <new>
#include <string>

#include "console/stops.h"

namespace quorvath::console {

namespace {

// Long enough for keys already pressed to arrive before they are discarded.
constexpr auto settleTime = std::chrono::milliseconds(50);

std::string hex4(std::uint16_t value) {
  char text[5];
  std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(value));
  return text;
}

void writeReport(Console& console, const Stop& stop) {
  console.lineBreak();
  console.putText(errorMessage(stop.code));
  console.putText(" in module QUORVATH at address ");
  console.putText(hex4(stop.place.segment) + ":" + hex4(stop.place.offset));
  console.lineBreak();
}

void waitForKeyToReturn(Machine& machine) {
  Console& console = machine.console;
  console.lineBreak();
  console.putText("Hit any key to return to system");
  console.present();
  KeyQueue& keys = machine.keys;
  machine.clock().sleepUntil(machine.clock().now() + settleTime);
  keys.discardKeys();
  keys.takeKey();
  keys.discardKeys();
  console.lineBreak();
}

void stopSequence(Machine& machine, bool reported) {
  try {
    machine.recordFile.closeRecordFile();
  } catch (const Stop&) {
    // The program is already stopping; a second failure has nowhere to be reported.
  }
  if (reported && machine.bothStreamsAreConsole()) waitForKeyToReturn(machine);
  machine.console.giveBack();
}

}  // namespace

int runProgram(Machine& machine, const std::function<void()>& body) {
  Stop stop;
  try {
    body();
  } catch (const Stop& raised) {
    stop = raised;
  } catch (const std::bad_alloc&) {
    stop = Stop{StopKind::Fatal, ErrorCode::OutOfMemory, placeOf(SourceLocation::current())};
  }
  switch (stop.kind) {
    case StopKind::Normal:
      stopSequence(machine, false);
      return normalExitStatus;
    case StopKind::Break:
      machine.keys.discardKeys();
      machine.console.putText("*Break*");
      stopSequence(machine, true);
      return normalExitStatus;
    case StopKind::Fatal:
      writeReport(machine.console, stop);
      stopSequence(machine, true);
      return failureExitStatus;
  }
  return failureExitStatus;
}

}  // namespace quorvath::console
