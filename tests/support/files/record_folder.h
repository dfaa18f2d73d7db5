#pragma once
// The record file on a real file system: a temporary working directory to try it in, one record
// attempt through the program's own record-file rules, and the files' bytes as they are after it.

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/error_code.h"
#include "console/ports.h"

namespace quorvath::testing {

inline constexpr const char* recordName = "MonStat.DAT";
inline const std::vector<double> sampleLine = {12, 2.5, -4, 0};
inline constexpr std::string_view sampleRecord = "12,2.5,-4,0\r\n";

// Where a record attempt stopped: "" when it went through, else "open", "write" or "close".
struct RecordAttempt {
  std::string failedAt;
  console::ErrorCode code = console::ErrorCode::None;
};

// Opens the record file, writes the line (none: nothing) and closes it, as the program does.
RecordAttempt attemptRecord(console::FileSystem& files, std::optional<std::vector<double>> line,
                            std::string_view name = recordName);

std::string contentOf(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, std::string_view content);

// A new, empty directory made the working directory for the object's life, removed with all it
// holds at the end (read-only files too). Readable for everyone, so that a child process that
// has given up its privileges still reaches the files.
class RecordFolder {
 public:
  RecordFolder();
  RecordFolder(const RecordFolder&) = delete;
  RecordFolder& operator=(const RecordFolder&) = delete;
  ~RecordFolder();
  const std::filesystem::path& path() const { return directory_; }

 private:
  std::filesystem::path directory_;
  std::filesystem::path previous_;
};

// Something that is not a plain file of its own, made under the record name.
struct NotAPlainFile {
  const char* name;
  std::function<bool()> make;   // false: this system does not allow it here
  std::function<void()> check;  // that nothing was written to it or through it
};

// Makes each case in turn, once what the case before left behind is gone, and expects the
// attempt to be refused at the open with "Path/File access error" and the case's check to hold.
// A case the system does not allow is reported as skipped, with `whyNot`.
void expectRefusedAtTheOpen(std::span<const NotAPlainFile> cases,
                            const std::function<RecordAttempt()>& attempt,
                            const std::function<std::string()>& whyNot);

}  // namespace quorvath::testing
