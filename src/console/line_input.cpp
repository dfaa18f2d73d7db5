#include "console/line_input.h"

#include "console/answer_parsers.h"
#include "console/stops.h"

namespace quorvath::console {

namespace {

// Provisional: the LineEditor lands with line input.
std::string readLine(Machine& machine) {
  Console& console = machine.console;
  console.putText("? ");
  console.present();
  std::string line;
  for (;;) {
    const auto key = machine.keyboard().takeKey();
    if (!key) fatalStop(ErrorCode::InputPastEndOfFile);
    if (!key->isCharacter()) continue;
    if (key->code() == 13) break;
    if (key->code() == 3) breakStop();
    line += static_cast<char>(key->code());
  }
  console.lineBreak();
  console.present();
  return line;
}

}  // namespace

double readNumber(Machine& machine) {
  for (;;) {
    const NumberAnswer answer = parseNumberAnswer(readLine(machine));
    if (answer.refusal == Refusal::None) return answer.value;
  }
}

std::string readText(Machine& machine) { return parseTextAnswer(readLine(machine)).text; }

}  // namespace quorvath::console
