/*
 * Runs the program body and turns the way it ends into an optional screen message, a stop sequence
 * and an exit status. A Stop thrown by the body, or a failed allocation, is copied into one local
 * Stop whose kind picks the branch; a body that simply returns leaves that Stop as constructed.
 * Messages go out before the stop sequence, which closes the record file, may wait for a key and
 * gives the console back last.
 */
#include "console/program_run.h"

#include <chrono>
#include <new>
#include <string>
#include <string_view>

#include "console/stops.h"

namespace quorvath::console {

namespace {

// Long enough for keys already pressed to arrive before they are discarded.
constexpr auto settleTime = std::chrono::milliseconds(50);

// Four upper-case hexadecimal digits, as the report shows an address.
std::string hex4(std::uint16_t value) {
  constexpr std::string_view digits = "0123456789ABCDEF";
  std::string text(4, '0');
  // The lowest four bits give the rightmost digit, so the text fills from its end: 0x1A2F yields
  // F, 2, A, then 1.
  for (int i = 3; i >= 0; --i, value = static_cast<std::uint16_t>(value >> 4)) {
    text[static_cast<std::size_t>(i)] = digits[value & 0xFU];
  }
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
  // Keys typed before the prompt are dropped here, so they cannot answer it.
  keys.discardKeys();
  keys.takeKey();
  keys.discardKeys();
  console.lineBreak();
}

void stopSequence(Machine& machine, bool reported) {
  try {
    // Closing comes before the wait for a key, so buffered records do not stay unwritten while the
    // prompt stands.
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
