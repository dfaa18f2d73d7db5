#pragma once
// Whether the terminal knows the kitty keyboard protocol, asked once at the start: the query for
// its flags, then the primary device attributes, which every terminal answers, so that the wait
// ends as soon as the terminal has said all it will. A terminal that answers neither is given up
// on after a short while.

#include <time.h>

#include <chrono>
#include <string>

namespace quorvath::posix {

// Long enough for a terminal across a network to answer, short enough that a start in a
// terminal that answers nothing is not felt.
inline constexpr std::chrono::milliseconds answerPatience{150};

struct ProtocolAnswer {
  bool kittyProtocol = false;
  // What the terminal sent beside its answers: keys typed meanwhile, for the keyboard.
  std::string typed;
};

// When answers asked for now are given up on, on CLOCK_MONOTONIC.
timespec answersDueIn(std::chrono::milliseconds patience = answerPatience);

// Writes the queries to `outputFd` and reads the answers from `inputFd` (in raw mode) until the
// last has come or `due` has passed.
ProtocolAnswer askKeyboardProtocol(int inputFd, int outputFd, const timespec& due);
inline ProtocolAnswer askKeyboardProtocol(int inputFd, int outputFd,
                                          std::chrono::milliseconds patience = answerPatience) {
  return askKeyboardProtocol(inputFd, outputFd, answersDueIn(patience));
}

// For a signal handler that gives the terminal back while the answers are still on their way:
// reads from `inputFd` until the device attributes' answer, the last, has come, or until `due`
// (on CLOCK_MONOTONIC), so that the restore's flush throws the answers away rather than leave
// them to the shell. Async-signal-safe: clock_gettime, select and read only.
void awaitAnswersFromHandler(int inputFd, const timespec& due);

}  // namespace quorvath::posix
