#pragma once
// The one table from the Windows error codes (GetLastError) to the program's failure codes.

#include "console/error_code.h"

namespace quorvath::windows {

// Codes of newer Windows versions that not every SDK's headers name (mingw-w64's among them),
// with the numbers Windows gives them.
namespace newer_errors {
inline constexpr unsigned long virusInfected = 225;       // ERROR_VIRUS_INFECTED
inline constexpr unsigned long virusDeleted = 226;        // ERROR_VIRUS_DELETED
inline constexpr unsigned long dataChecksumError = 323;   // ERROR_DATA_CHECKSUM_ERROR
inline constexpr unsigned long noSuchDevice = 433;        // ERROR_NO_SUCH_DEVICE
inline constexpr unsigned long stoppedOnSymlink = 681;    // ERROR_STOPPED_ON_SYMLINK
inline constexpr unsigned long diskQuotaExceeded = 1295;  // ERROR_DISK_QUOTA_EXCEEDED
}  // namespace newer_errors

console::ErrorCode errorCodeOf(unsigned long windowsError);

}  // namespace quorvath::windows
