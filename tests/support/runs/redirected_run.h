#pragma once
// The real program with both standard streams redirected: its input from a file of the given
// bytes, its output into a file, run in a working directory of the test's own.

#include <filesystem>
#include <string>
#include <string_view>

namespace quorvath::testing {

// A fresh directory under the temporary directory, removed with everything in it at the end.
class TemporaryDirectory {
 public:
  TemporaryDirectory();
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The whole content of a file in it; empty when there is none.
  std::string read(std::string_view name) const;

 private:
  std::filesystem::path path_;
};

struct RunResult {
  std::string output;
  // The exit status, or minus the signal number that ended the process.
  int exitStatus = -1;
};

// Where the standard output goes: a file, read back into the result, or a pipe whose reader has
// already gone (the output of a pipeline cut short), which keeps nothing.
enum class OutputTo { File, PipeWithoutReader };

// Runs QUORVATH_BINARY in `workingDirectory` with `input` as its standard input. A program that
// has not ended after a minute is killed, so a hang fails the test instead of stalling it.
RunResult runRedirected(const std::filesystem::path& workingDirectory, std::string_view input,
                        OutputTo output = OutputTo::File);

// Everything a run wrote after the title screen, which ends with the menu's read and its line
// break; a note in brackets when there is no such screen.
std::string afterTitle(const std::string& output);

}  // namespace quorvath::testing
