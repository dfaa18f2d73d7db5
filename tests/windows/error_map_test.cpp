// The table from Windows error codes to failure codes, by its rules rather than its rows: each
// Windows error means what an errno means on a POSIX system, and gives the failure code the
// POSIX host's own errno table gives for that errno (read from that table at build time), so
// that the same situation reports the same message on both; the two tables reach the same codes.

#include "windows/error_map.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <set>
#include <string_view>

#include "posix_error_codes.h"

namespace quorvath::windows {
namespace {

using console::ErrorCode;

// Each errno, with the Windows errors that mean what it means.
struct Twins {
  std::string_view errnoName;
  std::initializer_list<DWORD> windowsErrors;
};

const Twins twins[] = {
    {"ENOENT",
     {ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_BAD_PATHNAME, ERROR_BAD_NETPATH,
      ERROR_BAD_NET_NAME}},
    {"ENOTDIR", {ERROR_DIRECTORY}},
    // Read-only, a directory, a file being deleted or quarantined: there but not to be written.
    {"EACCES",
     {ERROR_ACCESS_DENIED, ERROR_NETWORK_ACCESS_DENIED, ERROR_CANT_ACCESS_FILE,
      ERROR_DELETE_PENDING, newer_errors::virusInfected, newer_errors::virusDeleted,
      ERROR_INVALID_ACCESS}},
    {"EISDIR", {ERROR_ACCESS_DENIED}},
    {"EPERM", {ERROR_PRIVILEGE_NOT_HELD}},
    {"ELOOP", {newer_errors::stoppedOnSymlink, ERROR_CANT_RESOLVE_FILENAME}},
    {"ENAMETOOLONG", {ERROR_FILENAME_EXCED_RANGE, ERROR_BUFFER_OVERFLOW}},
    {"EINVAL", {ERROR_INVALID_NAME, ERROR_INVALID_PARAMETER, ERROR_INVALID_FUNCTION}},
    {"EROFS", {ERROR_WRITE_PROTECT}},
    // Held by another process: on Linux only a lease does that.
    {"EAGAIN", {ERROR_SHARING_VIOLATION, ERROR_LOCK_VIOLATION, ERROR_DRIVE_LOCKED}},
    {"ETXTBSY", {ERROR_USER_MAPPED_FILE}},
    {"ENOSPC", {ERROR_DISK_FULL, ERROR_HANDLE_DISK_FULL}},
    {"EDQUOT", {newer_errors::diskQuotaExceeded}},
    {"EFBIG", {ERROR_FILE_TOO_LARGE}},
    {"EMFILE", {ERROR_TOO_MANY_OPEN_FILES}},
    {"ENFILE", {ERROR_NO_SYSTEM_RESOURCES}},
    {"ENOMEM",
     {ERROR_NOT_ENOUGH_MEMORY, ERROR_OUTOFMEMORY, ERROR_NOT_ENOUGH_QUOTA, ERROR_COMMITMENT_LIMIT}},
    {"ENODEV",
     {ERROR_BAD_UNIT, ERROR_INVALID_DRIVE, ERROR_DEV_NOT_EXIST, newer_errors::noSuchDevice,
      ERROR_DEVICE_REMOVED}},
    {"ESTALE", {ERROR_FILE_INVALID}},
    {"ENOTCONN",
     {ERROR_NETNAME_DELETED, ERROR_DEVICE_NOT_CONNECTED, ERROR_NETWORK_UNREACHABLE,
      ERROR_HOST_UNREACHABLE}},
    {"ENOMEDIUM", {ERROR_NOT_READY, ERROR_NO_MEDIA_IN_DRIVE, ERROR_MEDIA_CHANGED}},
    {"EMEDIUMTYPE",
     {ERROR_WRONG_DISK, ERROR_NOT_DOS_DISK, ERROR_UNRECOGNIZED_MEDIA, ERROR_UNRECOGNIZED_VOLUME}},
    {"ETIMEDOUT", {ERROR_SEM_TIMEOUT, ERROR_TIMEOUT}},
    {"EBUSY", {ERROR_BUSY, ERROR_NETWORK_BUSY}},
    {"EBADMSG", {ERROR_CRC, newer_errors::dataChecksumError}},
    {"ENODATA", {ERROR_SECTOR_NOT_FOUND, ERROR_SEEK}},
    {"EUCLEAN", {ERROR_FILE_CORRUPT, ERROR_DISK_CORRUPT}},
    {"EIO", {ERROR_WRITE_FAULT, ERROR_READ_FAULT, ERROR_GEN_FAILURE, ERROR_IO_DEVICE}},
};

// The one Windows error whose twin is a rule of the POSIX host's create rather than a row of
// its errno table: ENOSPC while making a file means the directory has no room for one more
// entry, "Too many files".
constexpr DWORD directoryFull = ERROR_CANNOT_MAKE;

std::optional<ErrorCode> posixCodeOf(std::string_view errnoName) {
  for (const auto& [name, code] : posix_errors::codeOfErrno) {
    if (name == errnoName) return static_cast<ErrorCode>(code);
  }
  return std::nullopt;
}

bool hasTwin(DWORD windowsError) {
  return windowsError == directoryFull ||
         std::ranges::any_of(twins, [windowsError](const Twins& t) {
           return std::ranges::find(t.windowsErrors, windowsError) != t.windowsErrors.end();
         });
}

// Past every error code Windows has for files (they stay below 16000).
constexpr DWORD windowsErrorLimit = 0x10000;

TEST(WindowsErrorMap, EachWindowsErrorGivesTheMessageOfItsPosixTwin) {
  for (const Twins& t : twins) {
    SCOPED_TRACE(t.errnoName);
    const std::optional<ErrorCode> posix = posixCodeOf(t.errnoName);
    ASSERT_TRUE(posix) << "the POSIX table's header does not name this errno";
    for (const DWORD windowsError : t.windowsErrors) {
      SCOPED_TRACE(windowsError);
      EXPECT_EQ(console::errorMessage(errorCodeOf(windowsError)), console::errorMessage(*posix));
    }
  }
  EXPECT_EQ(errorCodeOf(directoryFull), ErrorCode::TooManyFiles);
}

// A row added to the Windows table without saying what it means on POSIX is caught here.
TEST(WindowsErrorMap, EveryErrorTheTableKnowsHasAPosixTwin) {
  for (DWORD windowsError = 0; windowsError < windowsErrorLimit; ++windowsError) {
    if (errorCodeOf(windowsError) != ErrorCode::DeviceIoError) {
      EXPECT_TRUE(hasTwin(windowsError)) << "Windows error " << windowsError;
    }
  }
}

TEST(WindowsErrorMap, ReachesEveryCodeThePosixTableReachesAndNoOther) {
  std::set<int> windows;
  for (DWORD windowsError = 0; windowsError < windowsErrorLimit; ++windowsError) {
    windows.insert(static_cast<int>(errorCodeOf(windowsError)));
  }
  const std::set<int> posix(std::begin(posix_errors::reachableCodes),
                            std::end(posix_errors::reachableCodes));
  EXPECT_EQ(windows, posix);
}

// A code the table does not know is a fault of the drive, never a success or a silent pass.
TEST(WindowsErrorMap, AnUnknownCodeIsADeviceIoError) {
  for (const DWORD unknown : {DWORD{ERROR_SUCCESS}, DWORD{ERROR_INVALID_HANDLE},
                              DWORD{ERROR_NOT_SUPPORTED}, DWORD{99999}, DWORD{0xFFFFFFFF}}) {
    SCOPED_TRACE(unknown);
    EXPECT_EQ(errorCodeOf(unknown), ErrorCode::DeviceIoError);
  }
}

}  // namespace
}  // namespace quorvath::windows
