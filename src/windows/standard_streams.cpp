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

StandardStreams::StandardStreams()
    : output_(standardHandle(STD_OUTPUT_HANDLE)),
      inputIsConsole_(isConsole(standardHandle(STD_INPUT_HANDLE))),
      outputIsConsole_(isConsole(output_)) {}

StandardStreams::~StandardStreams() {
  flushOutput();
}

void StandardStreams::writeOutput(std::string_view bytes) {
  if (outputBroken_) return;
  pending_.append(bytes);
  if (pending_.size() >= bufferLimit) flushOutput();
}

void StandardStreams::flushOutput() {
  std::string_view left = pending_;
  // A reader that went away (a pipe closed) ends the output, not the program.
  while (!outputBroken_ && !left.empty()) {
    DWORD written = 0;
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(left.size(), 1U << 20));
    if (output_ == nullptr || !WriteFile(output_, left.data(), chunk, &written, nullptr) ||
        written == 0) {
      outputBroken_ = true;
      break;
    }
    left.remove_prefix(written);
  }
  pending_.clear();
}

}  // namespace quorvath::windows
