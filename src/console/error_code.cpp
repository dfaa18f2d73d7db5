/*
 * Turns an error code into its report message by searching a fixed table from the front.
 */
#include "console/error_code.h"

#include <array>
#include <utility>

namespace quorvath::console {

namespace {

// A new row needs the 13 raised, or the table does not compile. A count too high would add rows of
// code None with an empty message.
constexpr std::array<std::pair<ErrorCode, std::string_view>, 13> messages{{
    {ErrorCode::IllegalFunctionCall, "Illegal function call"},
    {ErrorCode::Overflow, "Overflow"},
    {ErrorCode::OutOfMemory, "Out of memory"},
    {ErrorCode::DeviceIoError, "Device I/O error"},
    {ErrorCode::DiskFull, "Disk full"},
    {ErrorCode::InputPastEndOfFile, "Input past end of file"},
    {ErrorCode::TooManyFiles, "Too many files"},
    {ErrorCode::DeviceUnavailable, "Device unavailable"},
    {ErrorCode::PermissionDenied, "Permission denied"},
    {ErrorCode::DiskNotReady, "Disk not ready"},
    {ErrorCode::DiskMediaError, "Disk-media error"},
    {ErrorCode::PathFileAccessError, "Path/File access error"},
    {ErrorCode::PathNotFound, "Path not found"},
}};

}  // namespace

std::string_view errorMessage(ErrorCode code) {
  for (const auto& [known, message] : messages) {
    if (known == code) return message;
  }
  // None has no row in the table, so it gets this text as well.
  return "Unprintable error";
}

}  // namespace quorvath::console
