#pragma once
// Record files in the page's memory file system. Emscripten's C library serves open, fstat,
// ftruncate, write and close over it, so the safe opening and the errno table are the POSIX
// host's own; this adds only that the page hears of every closed file, to offer it as a
// download.

#include <map>
#include <string>

#include "console/ports.h"
#include "posix_files/posix_files.h"

namespace quorvath::web {

class BrowserFileSystem : public console::FileSystem {
 public:
  console::OpenResult openExisting(std::string_view name) override;
  console::ErrorCode create(std::string_view name) override;
  console::ErrorCode truncate(console::FileHandle file) override;
  console::ErrorCode write(console::FileHandle file, std::span<const char> bytes) override;
  // The page hears of the file whether or not the close succeeded: what is in it is what it
  // offers.
  console::ErrorCode close(console::FileHandle file) override;

 private:
  posix_files::PosixFileSystem files_;
  std::map<console::FileHandle, std::string> names_;
};

}  // namespace quorvath::web
