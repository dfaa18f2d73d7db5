/*
 * Drives a dialogue by watching the screen and typing only when the program is ready for it. Each
 * wait polls a condition on row text and cursor together, and a wait that runs out returns a
 * failure carrying the screen dump. The input screen step builds on the single answer, which
 * builds on the wait for a read.
 */
#include "support/runs/pty_steps.h"

#include <chrono>
#include <string>

namespace quorvath::testing {

PtyOptions inDirectory(const TemporaryDirectory& work) {
  PtyOptions options;
  options.workingDirectory = work.path().string();
  return options;
}

::testing::AssertionResult atMenuPrompt(PtyHarness& pty) {
  const bool ready = pty.waitFor([&] {
    const PtyCursor cursor = pty.cursor();
    return pty.rowText(1).starts_with("SAGA, DRAGONLANCE") && cursor.visible &&
           cursor.row == menuPromptRow && cursor.column == menuInputColumn;
  });
  if (ready) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "no menu prompt\n" << pty.screenDump();
}

::testing::AssertionResult readWaitsAt(PtyHarness& pty, int row) {
  const bool waiting = pty.waitFor([&] {
    const std::string text = pty.rowText(row);
    const PtyCursor cursor = pty.cursor();
    // The size excludes the blank behind the mark: a row showing "?" has size 1, so the cursor
    // must be at column 3. Bytes count as columns here, so the text must be ASCII.
    return text.ends_with("?") && cursor.visible && cursor.row == row &&
           cursor.column == static_cast<int>(text.size()) + 2;
  });
  if (waiting) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "no read on row " << row << "\n" << pty.screenDump();
}

::testing::AssertionResult answerAt(PtyHarness& pty, int row, std::string_view keys) {
  if (auto waiting = readWaitsAt(pty, row); !waiting) return waiting;
  pty.send(keys);
  pty.send("<enter>");
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult answerInputScreen(PtyHarness& pty, const Answers& answers) {
  int row = 3;
  // Three answers go to rows 3, 5 and 7. The first read that does not appear ends the loop,
  // leaving later answers untyped.
  for (const std::string& answer : answers) {
    if (auto answeredAt = answerAt(pty, row, answer); !answeredAt) return answeredAt;
    row += 2;
  }
  return ::testing::AssertionSuccess();
}

std::optional<ExitStatus> pressKeysUntilExit(PtyHarness& pty) {
  // A hundred tries of up to 200 ms each bound the wait to roughly 20 seconds.
  for (int tries = 0; tries < 100; ++tries) {
    pty.send("x");
    if (auto status = pty.waitForExit(std::chrono::milliseconds(200))) return status;
  }
  return std::nullopt;
}

}  // namespace quorvath::testing
