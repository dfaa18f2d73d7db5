#pragma once
// The terminal's answers to the queries a host sends it at the start, told apart from the keys
// typed meanwhile. Pure: given the bytes read so far, it takes the answers out and leaves every
// other byte in its order, for the keyboard.

#include <string>

namespace quorvath::terminal {

struct QueryReplies {
  bool keyboardFlags = false;     // CSI ? flags u: the terminal knows the kitty protocol
  bool deviceAttributes = false;  // CSI ? ... c: the terminal has answered everything before
};

// Takes every answer out of `bytes`; an escape sequence cut off at the end stays there, to be
// completed by the next bytes.
QueryReplies takeQueryReplies(std::string& bytes);

}  // namespace quorvath::terminal
