#pragma once
// Files kept in memory, with failures injected at the Nth call of an operation, as a test VFS
// does, so every row of the failure table can be reached.

#include <map>
#include <string>
#include <vector>

#include "console/ports.h"

namespace quorvath::testing {

enum class FileOperation { OpenExisting, Create, Truncate, Write, Close };

class MemoryFileSystem : public console::FileSystem {
 public:
  console::OpenResult openExisting(std::string_view name) override;
  console::ErrorCode create(std::string_view name) override;
  console::ErrorCode truncate(console::FileHandle file) override;
  console::ErrorCode write(console::FileHandle file, std::span<const char> bytes) override;
  console::ErrorCode close(console::FileHandle file) override;

  // The call number `nth` (counting from 1, from now on) of `operation` fails with `code`.
  void failAt(FileOperation operation, int nth, console::ErrorCode code);
  std::size_t openHandles() const { return open_.size(); }

  std::map<std::string, std::string, std::less<>> files;

 private:
  struct Injection {
    FileOperation operation;
    int remaining;
    console::ErrorCode code;
  };
  console::ErrorCode injected(FileOperation operation);

  std::map<console::FileHandle, std::string> open_;
  std::vector<Injection> injections_;
  console::FileHandle nextHandle_ = 3;
};

}  // namespace quorvath::testing
