#include "web/browser_files.h"

#include "web/page.h"

namespace quorvath::web {

using console::ErrorCode;
using console::FileHandle;

console::OpenResult BrowserFileSystem::openExisting(std::string_view name) {
  const console::OpenResult result = files_.openExisting(name);
  if (result.outcome == console::OpenOutcome::Opened) names_[result.handle] = std::string(name);
  return result;
}

ErrorCode BrowserFileSystem::create(std::string_view name) {
  return files_.create(name);
}

ErrorCode BrowserFileSystem::truncate(FileHandle file) {
  return files_.truncate(file);
}

ErrorCode BrowserFileSystem::write(FileHandle file, std::span<const char> bytes) {
  return files_.write(file, bytes);
}

ErrorCode BrowserFileSystem::close(FileHandle file) {
  const ErrorCode code = files_.close(file);
  if (const auto named = names_.find(file); named != names_.end()) {
    page::fileClosed(named->second);
    names_.erase(named);
  }
  return code;
}

}  // namespace quorvath::web
