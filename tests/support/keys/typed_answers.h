#pragma once
// Answers to the program's reads, one a read, and the keys that type them in each kind of test:
// a scripted keyboard, a redirected standard input, a pseudo-terminal.

#include <string>
#include <vector>

namespace quorvath::testing {

using Answers = std::vector<std::string>;

// "6\r9\r": each answer and the carriage return of Enter, as a keyboard sends them: for
// ScriptedKeyboard::type, or as raw bytes of input.
std::string keysWithEnter(const Answers& answers);
// "6\r\n9\r\n": each answer on a line of its own, as a file of input holds it.
std::string redirectedInput(const Answers& answers);
// "6<enter>9<enter>": for PtyHarness::send.
std::string terminalKeys(const Answers& answers);

}  // namespace quorvath::testing
