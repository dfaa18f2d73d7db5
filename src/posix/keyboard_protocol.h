#pragma once
// Whether the terminal knows the kitty keyboard protocol, asked once at the start: the query for
// its flags, then the primary device attributes, which every terminal answers, so that the wait
// ends as soon as the terminal has said all it will. A terminal that answers neither is given up
// on after a short while.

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

// Writes the queries to `outputFd` and reads the answers from `inputFd` (in raw mode).
ProtocolAnswer askKeyboardProtocol(int inputFd, int outputFd,
                                   std::chrono::milliseconds patience = answerPatience);

}  // namespace quorvath::posix
