#pragma once
// The one table from the operating system's errno values to the program's failure codes.

#include "console/error_code.h"

namespace quorvath::posix_files {

console::ErrorCode errorCodeFor(int errnoValue);

}  // namespace quorvath::posix_files
