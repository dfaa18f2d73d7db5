#pragma once
// Whether a piece of the program stopped it with "Overflow", for the rules that must.

#include <gtest/gtest.h>

#include <functional>

namespace quorvath::testing {

// Runs the operation; a failure says whether it returned or stopped some other way.
::testing::AssertionResult overflows(const std::function<void()>& operation);

}  // namespace quorvath::testing
