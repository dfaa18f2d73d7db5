#pragma once
// Record files on a POSIX file system. The record name is fixed and the working directory may be
// shared, so the file is opened in the safe form for fixed-name output: no symbolic link is
// followed, only a regular file with one link is accepted, and a FIFO or a lease never blocks.

#include "console/ports.h"

namespace quorvath::posix_files {

class PosixFileSystem : public console::FileSystem {
 public:
  // Ignores SIGXFSZ, so a file-size limit is reported as a full disk instead of killing us.
  PosixFileSystem();

  console::OpenResult openExisting(std::string_view name) override;
  console::ErrorCode create(std::string_view name) override;
  console::ErrorCode truncate(console::FileHandle file) override;
  console::ErrorCode write(console::FileHandle file, std::span<const char> bytes) override;
  console::ErrorCode close(console::FileHandle file) override;
};

}  // namespace quorvath::posix_files
