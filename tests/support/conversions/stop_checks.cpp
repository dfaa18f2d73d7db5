/*
 * Turns the way an operation ends into an assertion result: only a fatal stop with the overflow
 * code passes, and a failure tells what came instead.
 */
#include "support/conversions/stop_checks.h"

#include "console/stops.h"

namespace quorvath::testing {

::testing::AssertionResult overflows(const std::function<void()>& operation) {
  try {
    // An exception of a type other than Stop is not caught here and goes on to the caller.
    operation();
  } catch (const console::Stop& stop) {
    if (stop.kind == console::StopKind::Fatal && stop.code == console::ErrorCode::Overflow) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "stopped with kind " << static_cast<int>(stop.kind)
                                         << ", code " << static_cast<int>(stop.code);
  }
  return ::testing::AssertionFailure() << "returned";
}

}  // namespace quorvath::testing
