#include "console/line_input.h"

#include <optional>
#include <utility>

#include "console/console_keys.h"
#include "console/line_editor.h"
#include "console/line_view.h"
#include "console/stops.h"

namespace quorvath::console {

namespace {

constexpr std::string_view promptText = "? ";
constexpr std::string_view redoText = "Redo from start";

struct RefusalRule {
  Refusal refusal;
  std::string_view message;  // shown above "Redo from start"; empty for none
};

constexpr RefusalRule refusalRules[] = {
    {Refusal::None, ""},
    {Refusal::RedoFromStart, ""},
    {Refusal::Overflow, "Overflow"},
    {Refusal::TypeMismatch, "Type mismatch"},
};

std::string_view refusalMessage(Refusal refusal) {
  for (const RefusalRule& rule : refusalRules) {
    if (rule.refusal == refusal) return rule.message;
  }
  return "";
}

// Lets the user see where the next typed character goes, and in which mode.
void showWaitingCursor(Console& console, bool insertMode) {
  Screen& screen = console.screen();
  screen.setCursorShape(insertMode ? CursorShape::HalfBlock : CursorShape::Underline);
  screen.setCursorVisible(true);
  console.present();
}

// One line, edited in place until Enter. With standard output redirected the typed characters
// are not shown anywhere: the screen then shows nothing of the read.
std::string editOneLine(Machine& machine) {
  Console& console = machine.console;
  KeyQueue& keys = machine.keys;
  Screen& screen = console.screen();
  const bool shown = !console.streamMode();
  LineEditor editor(shown ? beginLine(screen) : LinePlace{});
  LineView view(screen, editor);
  // The beeps of keys typed ahead ring together once the keys have been taken, or before
  // anything else comes out or a hold waits: a paste into a full line beeps once for every run.
  int beeps = 0;
  const auto ringBeeps = [&] { console.bells(std::exchange(beeps, 0)); };
  const auto showOutcome = [&](const EditOutcome& outcome) {
    beeps += outcome.beeps;
    if (shown) view.show(outcome);
  };
  for (;;) {
    if (keys.consoleKeyWaiting()) {
      ringBeeps();
      serviceConsoleKeys(keys);
    }
    const bool keyWaiting = keys.keyWaiting();
    // A console key may have taken the key that held typed characters back.
    if (!keyWaiting && !editor.pendingRun().empty()) showOutcome(editor.enterPendingRun());
    if (!keyWaiting) ringBeeps();
    if (shown && !keyWaiting) showWaitingCursor(console, editor.insertMode());
    const std::optional<Key> key = keys.takeKey();
    screen.setCursorVisible(false);
    if (!key) fatalStop(ErrorCode::InputPastEndOfFile);
    if (isConsoleKey(*key)) {
      ringBeeps();
      actOnConsoleKey(keys, *key);
      continue;
    }
    const EditOutcome outcome = editor.press(*key, keys.keyWaiting());
    showOutcome(outcome);
    if (outcome.event != EditEvent::None) ringBeeps();
    switch (outcome.event) {
      case EditEvent::None:
        break;
      case EditEvent::KeyLineSwitched:
        screen.setKeyLineShown(!screen.keyLineShown());
        break;
      case EditEvent::Accepted:
        return editor.editLine();
      case EditEvent::BreakPressed:
        // "*Break*" goes behind the typed text, wherever the cursor stood in it.
        if (shown) view.placeCursor(editor.editLine().size());
        breakStop();
    }
  }
}

void refuse(Console& console, Refusal refusal) {
  console.lineBreak();
  if (const std::string_view message = refusalMessage(refusal); !message.empty()) {
    console.putText(message);
    console.lineBreak();
  }
  console.putText(redoText);
  console.lineBreak();
}

}  // namespace

std::string readAcceptedLine(Machine& machine,
                             const std::function<Refusal(std::string_view line)>& judge) {
  Console& console = machine.console;
  for (;;) {
    console.putText(promptText);
    // Shown before the editor looks at the console keys: a Pause typed ahead holds the read
    // with its question mark already on the screen.
    console.present();
    std::string line = editOneLine(machine);
    // From the row the cursor stands on, which need not be the line's last row.
    console.lineBreak();
    const Refusal refusal = judge(line);
    if (refusal == Refusal::None) {
      console.present();
      return line;
    }
    refuse(console, refusal);
  }
}

double readNumber(Machine& machine) {
  double value = 0;
  readAcceptedLine(machine, [&value](std::string_view line) {
    const NumberAnswer answer = parseNumberAnswer(line);
    value = answer.value;
    return answer.refusal;
  });
  return value;
}

std::string readText(Machine& machine) {
  std::string text;
  readAcceptedLine(machine, [&text](std::string_view line) {
    TextAnswer answer = parseTextAnswer(line);
    text = std::move(answer.text);
    return answer.refusal;
  });
  return text;
}

}  // namespace quorvath::console
