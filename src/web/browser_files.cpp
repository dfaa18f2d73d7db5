#include "web/browser_files.h"

namespace quorvath::web {

using console::ErrorCode;
using console::FileHandle;

console::OpenResult BrowserFileSystem::openExisting(std::string_view name) {
  std::optional<std::string> bytes = store_.read(name);
  if (!bytes) {
    const auto created = created_.find(name);
    if (created == created_.end()) return {console::OpenOutcome::Missing, -1, ErrorCode::None};
    bytes = created->second;
  }
  const FileHandle handle = nextHandle_++;
  open_[handle] = OpenFile{std::string(name), std::move(*bytes)};
  return {console::OpenOutcome::Opened, handle, ErrorCode::None};
}

ErrorCode BrowserFileSystem::create(std::string_view name) {
  created_.insert_or_assign(std::string(name), std::string());
  return ErrorCode::None;
}

// A handle the program never opened is a fault of the device, as a disk's would be.
ErrorCode BrowserFileSystem::truncate(FileHandle file) {
  const auto open = open_.find(file);
  if (open == open_.end()) return ErrorCode::DeviceIoError;
  open->second.bytes.clear();
  return ErrorCode::None;
}

// At the file's position, over what is there and on past its end, as a disk file is written.
ErrorCode BrowserFileSystem::write(FileHandle file, std::span<const char> bytes) {
  const auto found = open_.find(file);
  if (found == open_.end()) return ErrorCode::DeviceIoError;
  OpenFile& open = found->second;
  if (open.bytes.size() < open.position) open.bytes.resize(open.position);
  open.bytes.replace(open.position, bytes.size(), bytes.data(), bytes.size());
  open.position += bytes.size();
  return ErrorCode::None;
}

ErrorCode BrowserFileSystem::close(FileHandle file) {
  const auto open = open_.find(file);
  if (open == open_.end()) return ErrorCode::DeviceIoError;
  created_.erase(open->second.name);
  store_.closed(open->second.name, open->second.bytes);
  open_.erase(open);
  return ErrorCode::None;
}

}  // namespace quorvath::web
