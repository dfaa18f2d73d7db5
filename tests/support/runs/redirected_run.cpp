/*
 * Runs the program as a child process with its input and output prepared beforehand, then turns
 * its end into a single number. The input is written to a file first, the output is opened in the
 * parent, and the child only attaches both and starts the program. The parent polls for the end
 * and reads the output file after that, so the text is complete. Temporary directories clean up
 * the streams on each way out, exceptions included.
 */
#include "support/runs/redirected_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace quorvath::testing {

namespace {

constexpr auto hangLimit = std::chrono::seconds(60);

void writeFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// Only async-signal-safe calls between fork and exec.
[[noreturn]] void becomeProgram(const char* directory, const char* input, int out) {
  const int in = ::open(input, O_RDONLY | O_CLOEXEC);
  // The copies made by dup2 do not carry the close-on-exec flag, so the program keeps descriptors
  // 0 and 1 while the originals close at exec.
  if (in < 0 || out < 0 || ::dup2(in, STDIN_FILENO) < 0 || ::dup2(out, STDOUT_FILENO) < 0 ||
      ::chdir(directory) != 0) {
    ::_exit(127);
  }
  ::execl(QUORVATH_BINARY, QUORVATH_BINARY, static_cast<char*>(nullptr));
  ::_exit(127);
}

int waitWithLimit(pid_t child) {
  const auto deadline = std::chrono::steady_clock::now() + hangLimit;
  int status = 0;
  for (;;) {
    // With WNOHANG the call returns 0 while the child still runs, which leads to the short sleep
    // below. An interrupted call is simply tried again.
    const pid_t done = ::waitpid(child, &status, WNOHANG);
    if (done == child) break;
    if (done < 0 && errno != EINTR) return -1;
    // After the kill a blocking wait collects the child, so no zombie stays behind and a hang is
    // reported as -9.
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // An exit with 3 gives 3, and an end by SIGTERM gives -15.
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return -WTERMSIG(status);
  return -1;
}

}  // namespace

TemporaryDirectory::TemporaryDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quorvath-XXXXXX").string();
  // mkdtemp overwrites the six X characters in place, so the string must be writable and
  // afterwards holds the real path.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
  // The error code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TemporaryDirectory::read(std::string_view name) const {
  return readFile(path_ / name);
}

RunResult runRedirected(const std::filesystem::path& workingDirectory, std::string_view input,
                        OutputTo output) {
  // The streams live beside the working directory, so the program sees only its own files.
  TemporaryDirectory streams;
  const std::string inputPath = (streams.path() / "stdin").string();
  const std::string outputPath = (streams.path() / "stdout").string();
  // All paths become strings before the fork, because allocating memory in the child would not be
  // async-signal-safe.
  const std::string directory = workingDirectory.string();
  writeFile(inputPath, input);

  int out = -1;
  if (output == OutputTo::File) {
    out = ::open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  } else {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    ::close(ends[0]);  // the reader is gone before the first byte
    out = ends[1];
  }
  if (out < 0) throw std::runtime_error("cannot open the standard output");

  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) becomeProgram(directory.c_str(), inputPath.c_str(), out);
  ::close(out);

  RunResult result;
  result.exitStatus = waitWithLimit(child);
  if (output == OutputTo::File) result.output = readFile(outputPath);
  return result;
}

std::string afterTitle(const std::string& output) {
  const std::string menuRead = "? \r\n";
  const auto menu = output.find("99) Get me outta here!");
  if (menu == std::string::npos) return "(no title screen)";
  // The search starts at the last menu entry, so an earlier question mark is not taken for the
  // menu's read. For "99) Get me outta here!", a line break, "? \r\n" and "Bye", the result is
  // "Bye".
  const auto read = output.find(menuRead, menu);
  return read == std::string::npos ? "(no menu read)" : output.substr(read + menuRead.size());
}

}  // namespace quorvath::testing
