#pragma once
// Signals as this system has them, learnt from the system itself: which ones end a process by
// default, and names fit for a test's name.

#include <string>
#include <vector>

namespace quorvath::testing {

// Every signal a handler can be installed for whose default action ends the process, in
// increasing order: found by raising each in a child of its own with the default action.
std::vector<int> signalsWhoseDefaultEndsAProcess();

// "SIGTERM", "SIGRTMIN", "SIGRTMINplus3": letters, digits and underscores only.
std::string signalName(int signalNumber);

}  // namespace quorvath::testing
