#pragma once
// The numbers of the failures that stop the program, and their report messages.

#include <cstdint>
#include <string_view>

namespace quorvath::console {

enum class ErrorCode : std::uint8_t {
  None = 0,
  IllegalFunctionCall = 5,
  Overflow = 6,
  OutOfMemory = 7,
  DeviceIoError = 57,
  DiskFull = 61,
  InputPastEndOfFile = 62,
  TooManyFiles = 67,
  DeviceUnavailable = 68,
  PermissionDenied = 70,
  DiskNotReady = 71,
  DiskMediaError = 72,
  PathFileAccessError = 75,
  PathNotFound = 76,
};

// "Unprintable error" for a code without a message of its own.
std::string_view errorMessage(ErrorCode code);

}  // namespace quorvath::console
