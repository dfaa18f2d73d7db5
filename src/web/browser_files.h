#pragma once
// Record files in a page, whose disk is the page's record store (web/record_store.js): a file
// opened is read from it, and a file closed is handed to it whole, to be offered as a download
// and kept in the browser's storage. Between the two the file lives here, so the program needs
// no file system of Emscripten's: a page's files cannot fail to open, write or close, and what
// the browser's storage refuses the page says itself.

#include <map>
#include <optional>
#include <string>

#include "console/ports.h"

namespace quorvath::web {

// The page's side of the files (web/page.h in the program, a fake in the tests).
class FileStore {
 public:
  virtual ~FileStore() = default;
  // The file's bytes as last closed, or none if the store has no such file.
  virtual std::optional<std::string> read(std::string_view name) = 0;
  virtual void closed(std::string_view name, std::string_view bytes) = 0;
};

class BrowserFileSystem : public console::FileSystem {
 public:
  explicit BrowserFileSystem(FileStore& store) : store_(store) {}

  console::OpenResult openExisting(std::string_view name) override;
  console::ErrorCode create(std::string_view name) override;
  console::ErrorCode truncate(console::FileHandle file) override;
  console::ErrorCode write(console::FileHandle file, std::span<const char> bytes) override;
  console::ErrorCode close(console::FileHandle file) override;

 private:
  struct OpenFile {
    std::string name;
    std::string bytes;
    std::size_t position = 0;
  };

  FileStore& store_;
  // Files created and not yet closed once: they exist, empty, before the store hears of them.
  std::map<std::string, std::string, std::less<>> created_;
  std::map<console::FileHandle, OpenFile> open_;
  console::FileHandle nextHandle_ = 3;
};

}  // namespace quorvath::web
