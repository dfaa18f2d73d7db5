// The table from Windows error codes to failure codes, row by row, by the message each gives.

#include "windows/error_map.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string_view>

namespace quorvath::windows {
namespace {

struct Row {
  DWORD windowsError;
  std::string_view message;
};

constexpr Row rows[] = {
    {ERROR_FILE_NOT_FOUND, "Path not found"},
    {ERROR_PATH_NOT_FOUND, "Path not found"},
    {ERROR_BAD_PATHNAME, "Path not found"},
    {ERROR_BAD_NETPATH, "Path not found"},
    {ERROR_BAD_NET_NAME, "Path not found"},
    {ERROR_DIRECTORY, "Path not found"},
    {ERROR_ACCESS_DENIED, "Path/File access error"},
    {ERROR_NETWORK_ACCESS_DENIED, "Path/File access error"},
    {ERROR_CANT_ACCESS_FILE, "Path/File access error"},
    {ERROR_DELETE_PENDING, "Path/File access error"},
    {newer_errors::virusInfected, "Path/File access error"},
    {newer_errors::virusDeleted, "Path/File access error"},
    {ERROR_INVALID_ACCESS, "Path/File access error"},
    {ERROR_PRIVILEGE_NOT_HELD, "Path/File access error"},
    {newer_errors::stoppedOnSymlink, "Path/File access error"},
    {ERROR_CANT_RESOLVE_FILENAME, "Path/File access error"},
    {ERROR_FILENAME_EXCED_RANGE, "Path/File access error"},
    {ERROR_BUFFER_OVERFLOW, "Path/File access error"},
    {ERROR_INVALID_NAME, "Path/File access error"},
    {ERROR_INVALID_PARAMETER, "Path/File access error"},
    {ERROR_INVALID_FUNCTION, "Path/File access error"},
    {ERROR_WRITE_PROTECT, "Permission denied"},
    {ERROR_SHARING_VIOLATION, "Permission denied"},
    {ERROR_LOCK_VIOLATION, "Permission denied"},
    {ERROR_DRIVE_LOCKED, "Permission denied"},
    {ERROR_USER_MAPPED_FILE, "Permission denied"},
    {ERROR_DISK_FULL, "Disk full"},
    {ERROR_HANDLE_DISK_FULL, "Disk full"},
    {newer_errors::diskQuotaExceeded, "Disk full"},
    {ERROR_FILE_TOO_LARGE, "Disk full"},
    {ERROR_TOO_MANY_OPEN_FILES, "Too many files"},
    {ERROR_NO_SYSTEM_RESOURCES, "Too many files"},
    {ERROR_CANNOT_MAKE, "Too many files"},
    {ERROR_NOT_ENOUGH_MEMORY, "Out of memory"},
    {ERROR_OUTOFMEMORY, "Out of memory"},
    {ERROR_NOT_ENOUGH_QUOTA, "Out of memory"},
    {ERROR_COMMITMENT_LIMIT, "Out of memory"},
    {ERROR_BAD_UNIT, "Device unavailable"},
    {ERROR_INVALID_DRIVE, "Device unavailable"},
    {ERROR_DEV_NOT_EXIST, "Device unavailable"},
    {newer_errors::noSuchDevice, "Device unavailable"},
    {ERROR_DEVICE_REMOVED, "Device unavailable"},
    {ERROR_FILE_INVALID, "Device unavailable"},
    {ERROR_NETNAME_DELETED, "Device unavailable"},
    {ERROR_DEVICE_NOT_CONNECTED, "Device unavailable"},
    {ERROR_NETWORK_UNREACHABLE, "Device unavailable"},
    {ERROR_HOST_UNREACHABLE, "Device unavailable"},
    {ERROR_NOT_READY, "Disk not ready"},
    {ERROR_NO_MEDIA_IN_DRIVE, "Disk not ready"},
    {ERROR_MEDIA_CHANGED, "Disk not ready"},
    {ERROR_WRONG_DISK, "Disk not ready"},
    {ERROR_NOT_DOS_DISK, "Disk not ready"},
    {ERROR_UNRECOGNIZED_MEDIA, "Disk not ready"},
    {ERROR_UNRECOGNIZED_VOLUME, "Disk not ready"},
    {ERROR_SEM_TIMEOUT, "Disk not ready"},
    {ERROR_TIMEOUT, "Disk not ready"},
    {ERROR_BUSY, "Disk not ready"},
    {ERROR_NETWORK_BUSY, "Disk not ready"},
    {ERROR_CRC, "Disk-media error"},
    {newer_errors::dataChecksumError, "Disk-media error"},
    {ERROR_SECTOR_NOT_FOUND, "Disk-media error"},
    {ERROR_SEEK, "Disk-media error"},
    {ERROR_FILE_CORRUPT, "Disk-media error"},
    {ERROR_DISK_CORRUPT, "Disk-media error"},
    {ERROR_WRITE_FAULT, "Device I/O error"},
    {ERROR_READ_FAULT, "Device I/O error"},
    {ERROR_GEN_FAILURE, "Device I/O error"},
    {ERROR_IO_DEVICE, "Device I/O error"},
};

TEST(WindowsErrorMap, EveryKnownCodeGivesTheMessageOfItsRow) {
  for (const Row& row : rows) {
    SCOPED_TRACE(row.windowsError);
    EXPECT_EQ(console::errorMessage(errorCodeOf(row.windowsError)), row.message);
  }
}

// A code the table does not know is a fault of the drive, never a success or a silent pass.
TEST(WindowsErrorMap, AnUnknownCodeIsADeviceIoError) {
  for (const DWORD unknown : {DWORD{ERROR_SUCCESS}, DWORD{ERROR_INVALID_HANDLE},
                              DWORD{ERROR_NOT_SUPPORTED}, DWORD{99999}, DWORD{0xFFFFFFFF}}) {
    SCOPED_TRACE(unknown);
    EXPECT_EQ(errorCodeOf(unknown), console::ErrorCode::DeviceIoError);
  }
}

}  // namespace
}  // namespace quorvath::windows
