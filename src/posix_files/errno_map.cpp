/*
 * Translates errno values to failure codes by a linear search of a constant table, with one
 * general code for whatever the table lacks.
 */
#include "posix_files/errno_map.h"

#include <cerrno>
#include <utility>

namespace quorvath::posix_files {

using console::ErrorCode;

namespace {

// Many errno values may share a code, but a value belongs in one row only: the first match wins,
// so a second row would have no effect. EWOULDBLOCK needs no row on Linux, where it equals EAGAIN.
constexpr std::pair<int, ErrorCode> table[] = {
    {ENOENT, ErrorCode::PathNotFound},
    {ENOTDIR, ErrorCode::PathNotFound},
    {EACCES, ErrorCode::PathFileAccessError},
    {EPERM, ErrorCode::PathFileAccessError},
    {EISDIR, ErrorCode::PathFileAccessError},
    {ELOOP, ErrorCode::PathFileAccessError},
    {ENAMETOOLONG, ErrorCode::PathFileAccessError},
    {EINVAL, ErrorCode::PathFileAccessError},
    // A FIFO or socket opened without waiting: not a file. (The open tells a device without a
    // driver apart.)
    {ENXIO, ErrorCode::PathFileAccessError},
    {EROFS, ErrorCode::PermissionDenied},
    {ETXTBSY, ErrorCode::PermissionDenied},
    {EAGAIN, ErrorCode::PermissionDenied},
    {ENOSPC, ErrorCode::DiskFull},
    {EDQUOT, ErrorCode::DiskFull},
    {EFBIG, ErrorCode::DiskFull},
    {EMFILE, ErrorCode::TooManyFiles},
    {ENFILE, ErrorCode::TooManyFiles},
    {ENOMEM, ErrorCode::OutOfMemory},
    {ENODEV, ErrorCode::DeviceUnavailable},
    {ESTALE, ErrorCode::DeviceUnavailable},
    {ENOTCONN, ErrorCode::DeviceUnavailable},
    {ESHUTDOWN, ErrorCode::DeviceUnavailable},
    {ENOMEDIUM, ErrorCode::DiskNotReady},
    {EMEDIUMTYPE, ErrorCode::DiskNotReady},
    {ETIMEDOUT, ErrorCode::DiskNotReady},
    {EBUSY, ErrorCode::DiskNotReady},
    {ENODATA, ErrorCode::DiskMediaError},
    {EBADMSG, ErrorCode::DiskMediaError},
    {EUCLEAN, ErrorCode::DiskMediaError},
    {EILSEQ, ErrorCode::DiskMediaError},
};

}  // namespace

ErrorCode errorCodeFor(int errnoValue) {
  for (const auto& [known, code] : table) {
    if (known == errnoValue) return code;
  }
  // Also the result for EIO and for 0, which have no row, so success must be told apart before the
  // call, as write() does with writeAll's result.
  return ErrorCode::DeviceIoError;
}

}  // namespace quorvath::posix_files
