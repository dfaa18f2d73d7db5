#pragma once
// The whole program over whatever ports a host gives: every host's entry point is a host and
// this one call.

#include "console/ports.h"

namespace quorvath::flow {

// Runs the program to its end (the farewell, or a stop) and gives back the exit status.
int runQuorvath(const console::Ports& ports);

}  // namespace quorvath::flow
