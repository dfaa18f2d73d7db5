#include "windows/error_map.h"

#include <windows.h>

#include <utility>

namespace quorvath::windows {

using console::ErrorCode;

namespace {

// Row for row beside the errno table of the POSIX host, so that the same situation gives the
// same message on both; the errno each code stands beside is named at its end.
constexpr std::pair<DWORD, ErrorCode> table[] = {
    // The directory part of the name is missing (for a bare name: the working directory is gone).
    {ERROR_FILE_NOT_FOUND, ErrorCode::PathNotFound},  // ENOENT
    {ERROR_PATH_NOT_FOUND, ErrorCode::PathNotFound},  // ENOENT
    {ERROR_BAD_PATHNAME, ErrorCode::PathNotFound},    // ENOENT
    {ERROR_BAD_NETPATH, ErrorCode::PathNotFound},     // ENOENT
    {ERROR_BAD_NET_NAME, ErrorCode::PathNotFound},    // ENOENT
    {ERROR_DIRECTORY, ErrorCode::PathNotFound},       // ENOTDIR
    // The file is there but may not be written: read-only, a directory, a link, a bad name.
    {ERROR_ACCESS_DENIED, ErrorCode::PathFileAccessError},             // EACCES, EISDIR
    {ERROR_NETWORK_ACCESS_DENIED, ErrorCode::PathFileAccessError},     // EACCES
    {ERROR_CANT_ACCESS_FILE, ErrorCode::PathFileAccessError},          // EACCES
    {ERROR_DELETE_PENDING, ErrorCode::PathFileAccessError},            // EACCES
    {newer_errors::virusInfected, ErrorCode::PathFileAccessError},     // EACCES
    {newer_errors::virusDeleted, ErrorCode::PathFileAccessError},      // EACCES
    {ERROR_INVALID_ACCESS, ErrorCode::PathFileAccessError},            // EACCES
    {ERROR_PRIVILEGE_NOT_HELD, ErrorCode::PathFileAccessError},        // EPERM
    {newer_errors::stoppedOnSymlink, ErrorCode::PathFileAccessError},  // ELOOP
    {ERROR_CANT_RESOLVE_FILENAME, ErrorCode::PathFileAccessError},     // ELOOP
    {ERROR_FILENAME_EXCED_RANGE, ErrorCode::PathFileAccessError},      // ENAMETOOLONG
    {ERROR_BUFFER_OVERFLOW, ErrorCode::PathFileAccessError},           // ENAMETOOLONG
    {ERROR_INVALID_NAME, ErrorCode::PathFileAccessError},              // EINVAL
    {ERROR_INVALID_PARAMETER, ErrorCode::PathFileAccessError},         // EINVAL
    {ERROR_INVALID_FUNCTION, ErrorCode::PathFileAccessError},          // EINVAL
    // Write-protected, or held by another process: open without sharing, locked, mapped.
    {ERROR_WRITE_PROTECT, ErrorCode::PermissionDenied},      // EROFS
    {ERROR_SHARING_VIOLATION, ErrorCode::PermissionDenied},  // EAGAIN (a lease)
    {ERROR_LOCK_VIOLATION, ErrorCode::PermissionDenied},     // EAGAIN (a lease)
    {ERROR_DRIVE_LOCKED, ErrorCode::PermissionDenied},       // EAGAIN (a lease)
    {ERROR_USER_MAPPED_FILE, ErrorCode::PermissionDenied},   // ETXTBSY
    {ERROR_DISK_FULL, ErrorCode::DiskFull},                  // ENOSPC
    {ERROR_HANDLE_DISK_FULL, ErrorCode::DiskFull},           // ENOSPC
    {newer_errors::diskQuotaExceeded, ErrorCode::DiskFull},  // EDQUOT
    {ERROR_FILE_TOO_LARGE, ErrorCode::DiskFull},             // EFBIG
    {ERROR_TOO_MANY_OPEN_FILES, ErrorCode::TooManyFiles},    // EMFILE
    {ERROR_NO_SYSTEM_RESOURCES, ErrorCode::TooManyFiles},    // ENFILE
    // The directory has no room for one more entry (ENOSPC at a create).
    {ERROR_CANNOT_MAKE, ErrorCode::TooManyFiles},
    {ERROR_NOT_ENOUGH_MEMORY, ErrorCode::OutOfMemory},             // ENOMEM
    {ERROR_OUTOFMEMORY, ErrorCode::OutOfMemory},                   // ENOMEM
    {ERROR_NOT_ENOUGH_QUOTA, ErrorCode::OutOfMemory},              // ENOMEM
    {ERROR_COMMITMENT_LIMIT, ErrorCode::OutOfMemory},              // ENOMEM
    {ERROR_BAD_UNIT, ErrorCode::DeviceUnavailable},                // ENODEV
    {ERROR_INVALID_DRIVE, ErrorCode::DeviceUnavailable},           // ENODEV
    {ERROR_DEV_NOT_EXIST, ErrorCode::DeviceUnavailable},           // ENODEV
    {newer_errors::noSuchDevice, ErrorCode::DeviceUnavailable},    // ENODEV
    {ERROR_DEVICE_REMOVED, ErrorCode::DeviceUnavailable},          // ENODEV
    {ERROR_FILE_INVALID, ErrorCode::DeviceUnavailable},            // ESTALE
    {ERROR_NETNAME_DELETED, ErrorCode::DeviceUnavailable},         // ENOTCONN
    {ERROR_DEVICE_NOT_CONNECTED, ErrorCode::DeviceUnavailable},    // ENOTCONN
    {ERROR_NETWORK_UNREACHABLE, ErrorCode::DeviceUnavailable},     // ENOTCONN
    {ERROR_HOST_UNREACHABLE, ErrorCode::DeviceUnavailable},        // ENOTCONN
    {ERROR_NOT_READY, ErrorCode::DiskNotReady},                    // ENOMEDIUM
    {ERROR_NO_MEDIA_IN_DRIVE, ErrorCode::DiskNotReady},            // ENOMEDIUM
    {ERROR_MEDIA_CHANGED, ErrorCode::DiskNotReady},                // ENOMEDIUM
    {ERROR_WRONG_DISK, ErrorCode::DiskNotReady},                   // EMEDIUMTYPE
    {ERROR_NOT_DOS_DISK, ErrorCode::DiskNotReady},                 // EMEDIUMTYPE
    {ERROR_UNRECOGNIZED_MEDIA, ErrorCode::DiskNotReady},           // EMEDIUMTYPE
    {ERROR_UNRECOGNIZED_VOLUME, ErrorCode::DiskNotReady},          // EMEDIUMTYPE
    {ERROR_SEM_TIMEOUT, ErrorCode::DiskNotReady},                  // ETIMEDOUT
    {ERROR_TIMEOUT, ErrorCode::DiskNotReady},                      // ETIMEDOUT
    {ERROR_BUSY, ErrorCode::DiskNotReady},                         // EBUSY
    {ERROR_NETWORK_BUSY, ErrorCode::DiskNotReady},                 // EBUSY
    {ERROR_CRC, ErrorCode::DiskMediaError},                        // EBADMSG
    {newer_errors::dataChecksumError, ErrorCode::DiskMediaError},  // EBADMSG
    {ERROR_SECTOR_NOT_FOUND, ErrorCode::DiskMediaError},           // ENODATA
    {ERROR_SEEK, ErrorCode::DiskMediaError},                       // ENODATA
    {ERROR_FILE_CORRUPT, ErrorCode::DiskMediaError},               // EUCLEAN
    {ERROR_DISK_CORRUPT, ErrorCode::DiskMediaError},               // EUCLEAN
    // Faults of the drive that no row above covers: EIO, as every code not in the table.
    {ERROR_WRITE_FAULT, ErrorCode::DeviceIoError},  // EIO
    {ERROR_READ_FAULT, ErrorCode::DeviceIoError},   // EIO
    {ERROR_GEN_FAILURE, ErrorCode::DeviceIoError},  // EIO
    {ERROR_IO_DEVICE, ErrorCode::DeviceIoError},    // EIO
};

}  // namespace

ErrorCode errorCodeOf(unsigned long windowsError) {
  for (const auto& [known, code] : table) {
    if (known == windowsError) return code;
  }
  return ErrorCode::DeviceIoError;
}

}  // namespace quorvath::windows
