/*
 * Keeps file contents in a map by name and open handles in a second map from handle to name. An
 * operation asks for an injected failure first, and when there is one it leaves the contents as
 * they were.
 */
#include "support/fakes/memory_file_system.h"

namespace quorvath::testing {

using console::ErrorCode;
using console::OpenOutcome;
using console::OpenResult;

// Counts this call against the injections for its operation. With failAt(Write, 2, code) the first
// write lowers the count to 1 and succeeds, the second reaches 0 and fails, and the spent
// injection is erased.
ErrorCode MemoryFileSystem::injected(FileOperation operation) {
  for (auto it = injections_.begin(); it != injections_.end(); ++it) {
    if (it->operation == operation && --it->remaining == 0) {
      const ErrorCode code = it->code;
      injections_.erase(it);
      return code;
    }
  }
  return ErrorCode::None;
}

void MemoryFileSystem::failAt(FileOperation operation, int nth, ErrorCode code) {
  injections_.push_back(Injection{operation, nth, code});
}

OpenResult MemoryFileSystem::openExisting(std::string_view name) {
  if (const ErrorCode code = injected(FileOperation::OpenExisting); code != ErrorCode::None) {
    return OpenResult{OpenOutcome::Failed, -1, code};
  }
  if (files.find(name) == files.end()) return OpenResult{OpenOutcome::Missing, -1, ErrorCode::None};
  const console::FileHandle handle = nextHandle_++;
  open_[handle] = std::string(name);
  return OpenResult{OpenOutcome::Opened, handle, ErrorCode::None};
}

ErrorCode MemoryFileSystem::create(std::string_view name) {
  if (const ErrorCode code = injected(FileOperation::Create); code != ErrorCode::None) return code;
  // Leaves the content of an existing file alone.
  files.try_emplace(std::string(name));
  return ErrorCode::None;
}

ErrorCode MemoryFileSystem::truncate(console::FileHandle file) {
  if (const ErrorCode code = injected(FileOperation::Truncate); code != ErrorCode::None)
    return code;
  // Throws std::out_of_range for a handle that is not open.
  files[open_.at(file)].clear();
  return ErrorCode::None;
}

ErrorCode MemoryFileSystem::write(console::FileHandle file, std::span<const char> bytes) {
  if (const ErrorCode code = injected(FileOperation::Write); code != ErrorCode::None) return code;
  files[open_.at(file)].append(bytes.data(), bytes.size());
  return ErrorCode::None;
}

ErrorCode MemoryFileSystem::close(console::FileHandle file) {
  // The handle goes even when the close then reports a failure.
  open_.erase(file);
  return injected(FileOperation::Close);
}

}  // namespace quorvath::testing
