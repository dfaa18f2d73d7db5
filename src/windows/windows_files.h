#pragma once
// Record files on a Windows file system. The record name is fixed and the working directory may
// be shared, so the file is opened in the safe form for fixed-name output: no reparse point
// (symbolic link, junction) is followed, and only a regular file with one link is accepted.

#include "console/ports.h"

namespace quorvath::windows {

class WindowsFileSystem : public console::FileSystem {
 public:
  console::OpenResult openExisting(std::string_view name) override;
  console::ErrorCode create(std::string_view name) override;
  console::ErrorCode truncate(console::FileHandle file) override;
  console::ErrorCode write(console::FileHandle file, std::span<const char> bytes) override;
  console::ErrorCode close(console::FileHandle file) override;
};

}  // namespace quorvath::windows
