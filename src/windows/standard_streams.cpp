/*
 * Settles at construction whether each standard stream is a console, and gives the output buffer a
 * sink bound to the output handle taken then.
 */
#include "windows/standard_streams.h"

#include <algorithm>

namespace quorvath::windows {

HANDLE standardHandle(DWORD which) {
  HANDLE handle = GetStdHandle(which);
  return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

bool isConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != nullptr && GetFileType(handle) == FILE_TYPE_CHAR &&
         GetConsoleMode(handle, &mode);
}

namespace {

bool writeAll(HANDLE output, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    // One call gets at most 1 MiB, so the size fits a DWORD; 2.5 MiB takes at least three calls.
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1U << 20));
    if (output == nullptr || !WriteFile(output, bytes.data(), chunk, &written, nullptr) ||
        written == 0) {
      // Zero bytes taken counts as failure too, or the loop might never end.
      return false;
    }
    bytes.remove_prefix(written);
  }
  return true;
}

}  // namespace

StandardStreams::StandardStreams()
    : inputIsConsole_(isConsole(standardHandle(STD_INPUT_HANDLE))),
      outputIsConsole_(isConsole(standardHandle(STD_OUTPUT_HANDLE))),
      output_([output = standardHandle(STD_OUTPUT_HANDLE)](std::string_view bytes) {
        return writeAll(output, bytes);
      }) {}

}  // namespace quorvath::windows
