#pragma once
// Steps of a dialogue with the real program in a pseudo-terminal, shared by the end-to-end
// tests: answer a read once it waits on its row, and end a run through the stop's key wait.

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "support/keys/typed_answers.h"
#include "support/runs/pty_harness.h"
#include "support/runs/redirected_run.h"

namespace quorvath::testing {

// An 80x25 terminal, the program working in `work`.
PtyOptions inDirectory(const TemporaryDirectory& work);

inline constexpr int menuPromptRow = 19;
inline constexpr int menuInputColumn = 17;  // behind "? " at column 15

// The title screen is drawn and line input waits at the menu prompt.
::testing::AssertionResult atMenuPrompt(PtyHarness& pty);

// Waits until line input waits on `row`: its question mark and blank, the cursor behind them.
::testing::AssertionResult readWaitsAt(PtyHarness& pty, int row);

// Once line input waits on `row`, types the keys and Enter.
::testing::AssertionResult answerAt(PtyHarness& pty, int row, std::string_view keys);

// Answers the reads of an input screen in turn: one on every other row from row 3.
::testing::AssertionResult answerInputScreen(PtyHarness& pty, const Answers& answers);

// The stop's key wait lets keys already pressed settle and then discards them, so the key that
// ends it is pressed until the program has ended. Nothing if it never did.
std::optional<ExitStatus> pressKeysUntilExit(PtyHarness& pty);

}  // namespace quorvath::testing
