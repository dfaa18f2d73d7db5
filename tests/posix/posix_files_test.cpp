// Record files on the real file system, in a temporary working directory, with real failures
// provoked wherever the system allows it.

#include "posix_files/posix_files.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "console/record_file.h"
#include "console/stops.h"
#include "support/scripted_keyboard.h"
#include "support/virtual_clock.h"

namespace quorvath::posix {
namespace {

namespace fs = std::filesystem;
using console::ErrorCode;
using posix_files::PosixFileSystem;

constexpr const char* recordName = "MonStat.DAT";
constexpr uid_t nobody = 65534;

// Where a record attempt stopped: "" when it went through, else "open", "write" or "close".
struct Attempt {
  std::string failedAt;
  ErrorCode code = ErrorCode::None;
};

Attempt attemptRecord(std::optional<std::vector<double>> line) {
  PosixFileSystem files;
  testing::VirtualClock clock;
  testing::ScriptedKeyboard keyboard{clock};
  console::KeyQueue keys{keyboard, clock};
  console::RecordFile record(files, keys);
  std::string step = "open";
  try {
    record.openRecordFile(recordName);
    step = "write";
    if (line) record.writeRecord(*line);
    step = "close";
    record.closeRecordFile();
  } catch (const console::Stop& stop) {
    return Attempt{step, stop.code};
  }
  return Attempt{};
}

const std::vector<double> sampleLine = {12, 2.5, -4, 0};

// Runs the attempt in a child process after `prepare` (limits, identity), so that what the
// child gives up does not stay with the test. Nothing when `prepare` could not be done.
std::optional<Attempt> attemptInChild(const std::function<bool()>& prepare) {
  int channel[2];
  if (::pipe(channel) != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    std::string reply = "unprepared";
    if (prepare()) {
      const Attempt attempt = attemptRecord(sampleLine);
      reply = attempt.failedAt + " " + std::to_string(static_cast<int>(attempt.code));
    }
    [[maybe_unused]] const ssize_t sent = ::write(channel[1], reply.data(), reply.size());
    ::_exit(0);
  }
  ::close(channel[1]);
  std::string reply;
  char chunk[64];
  for (ssize_t got; (got = ::read(channel[0], chunk, sizeof chunk)) > 0;) reply.append(chunk, got);
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status)) << "the child was killed by signal " << WTERMSIG(status);
  if (reply == "unprepared" || reply.empty()) return std::nullopt;
  std::istringstream in(reply);
  Attempt attempt;
  int code = 0;
  if (reply.front() == ' ') {
    in >> code;
  } else {
    in >> attempt.failedAt >> code;
  }
  attempt.code = static_cast<ErrorCode>(code);
  return attempt;
}

std::string contentOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeFile(const fs::path& path, std::string_view content) {
  std::ofstream(path, std::ios::binary) << content;
}

class RealRecordFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "quorvath-records-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
    directory_ = pattern;
    // Readable for everyone, so that an unprivileged child can reach the files.
    fs::permissions(directory_, fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
    previous_ = fs::current_path();
    fs::current_path(directory_);
  }
  void TearDown() override {
    fs::current_path(previous_);
    std::error_code ignored;
    fs::remove_all(directory_, ignored);
  }

  fs::path directory_;
  fs::path previous_;
};

TEST_F(RealRecordFile, HoldsTheBytesOfTheRecordLine) {
  const Attempt attempt = attemptRecord(sampleLine);
  EXPECT_EQ(attempt.failedAt, "");
  EXPECT_EQ(contentOf(recordName), "12,2.5,-4,0\r\n");
  struct stat info {};
  ASSERT_EQ(::stat(recordName, &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
}

TEST_F(RealRecordFile, ReplacesAnOldLongerFileByOneLine) {
  writeFile(recordName, std::string(3000, 'x') + "\r\n1,2,3\r\n\x1a");
  EXPECT_EQ(attemptRecord(sampleLine).failedAt, "");
  EXPECT_EQ(contentOf(recordName), "12,2.5,-4,0\r\n");
}

TEST_F(RealRecordFile, OpenedAndClosedWithNoLineBecomesEmpty) {
  writeFile(recordName, "old line\r\n");
  EXPECT_EQ(attemptRecord(std::nullopt).failedAt, "");
  EXPECT_EQ(fs::file_size(recordName), 0u);
}

TEST_F(RealRecordFile, OpeningDoesNotCutTheOldFile) {
  writeFile(recordName, "old line\r\n");
  PosixFileSystem files;
  testing::VirtualClock clock;
  testing::ScriptedKeyboard keyboard{clock};
  console::KeyQueue keys{keyboard, clock};
  console::RecordFile record(files, keys);
  record.openRecordFile(recordName);
  EXPECT_EQ(contentOf(recordName), "old line\r\n");
  record.closeRecordFile();
  EXPECT_EQ(contentOf(recordName), "");
}

// Anything but a plain file of its own under the record name is refused at the open, at once,
// and nothing is written to it or through it.
TEST_F(RealRecordFile, RefusesWhatIsNotAPlainFileOfItsOwn) {
  struct Case {
    const char* name;
    std::function<bool()> make;  // false: this system does not allow it here
    std::function<void()> check;
  };
  int socketFd = -1;
  const Case cases[] = {
      {"a directory", [] { return ::mkdir(recordName, 0755) == 0; },
       [] { EXPECT_TRUE(fs::is_directory(recordName)); }},
      {"a symbolic link to a file",
       [] {
         writeFile("target", "target content\r\n");
         return ::symlink("target", recordName) == 0;
       },
       [] { EXPECT_EQ(contentOf("target"), "target content\r\n"); }},
      {"a symbolic link to nothing", [] { return ::symlink("nowhere", recordName) == 0; },
       [] { EXPECT_FALSE(fs::exists("nowhere")); }},
      {"a symbolic link to itself", [] { return ::symlink(recordName, recordName) == 0; }, [] {}},
      {"a symbolic link to a full device", [] { return ::symlink("/dev/full", recordName) == 0; },
       [] { EXPECT_TRUE(fs::is_symlink(recordName)); }},
      {"a hard link",
       [] {
         writeFile("other", "other content\r\n");
         return ::link("other", recordName) == 0;
       },
       [] { EXPECT_EQ(contentOf("other"), "other content\r\n"); }},
      {"a FIFO", [] { return ::mkfifo(recordName, 0666) == 0; },
       [] { EXPECT_TRUE(fs::is_fifo(recordName)); }},
      {"a socket",
       [&socketFd] {
         socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         std::strcpy(address.sun_path, recordName);
         return socketFd >= 0 &&
                ::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
       },
       [] { EXPECT_TRUE(fs::is_socket(recordName)); }},
      {"a device node", [] { return ::mknod(recordName, S_IFCHR | 0666, makedev(1, 3)) == 0; },
       [] { EXPECT_TRUE(fs::is_character_file(recordName)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ignored;
    fs::remove_all(recordName, ignored);
    if (!c.make()) {
      std::cout << "[ SKIPPED  ] " << c.name << ": cannot be made here: " << std::strerror(errno)
                << "\n";
      continue;
    }
    // A FIFO that is waited on would hang here; the alarm turns a hang into a failure.
    ::alarm(30);
    const Attempt attempt = attemptRecord(sampleLine);
    ::alarm(0);
    EXPECT_EQ(attempt.failedAt, "open");
    EXPECT_EQ(console::errorMessage(attempt.code), "Path/File access error");
    c.check();
    if (socketFd >= 0) ::close(socketFd);
    socketFd = -1;
  }
}

TEST_F(RealRecordFile, AFileSizeLimitIsADiskFullAtTheClose) {
  writeFile(recordName, "old line\r\n");
  const auto attempt = attemptInChild([] {
    const rlimit none{0, 0};
    return ::setrlimit(RLIMIT_FSIZE, &none) == 0;
  });
  ASSERT_TRUE(attempt) << "could not lower the file-size limit";
  EXPECT_EQ(attempt->failedAt, "close");
  EXPECT_EQ(console::errorMessage(attempt->code), "Disk full");
}

TEST_F(RealRecordFile, AWorkingDirectoryThatWasRemovedIsPathNotFound) {
  const fs::path gone = directory_ / "gone";
  fs::create_directory(gone);
  fs::current_path(gone);
  fs::remove(gone);
  const Attempt attempt = attemptRecord(sampleLine);
  EXPECT_EQ(attempt.failedAt, "open");
  EXPECT_EQ(console::errorMessage(attempt.code), "Path not found");
}

TEST_F(RealRecordFile, NoFreeFileHandleIsTooManyFiles) {
  writeFile(recordName, "old line\r\n");
  const auto attempt = attemptInChild([] {
    // A sanitizer build reads its own tables the first time it checks a call through each
    // type, which needs a descriptor; make every such call once, elsewhere, while one is free.
    const fs::path here = fs::current_path();
    fs::create_directory("warm-up");
    fs::current_path("warm-up");
    attemptRecord(sampleLine);
    fs::current_path(here);
    // The lowest free descriptor becomes the limit, so the next open has none left.
    const int lowest = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (lowest < 0) return false;
    ::close(lowest);
    const rlimit few{static_cast<rlim_t>(lowest), static_cast<rlim_t>(lowest)};
    return ::setrlimit(RLIMIT_NOFILE, &few) == 0;
  });
  ASSERT_TRUE(attempt) << "could not lower the open-file limit";
  EXPECT_EQ(attempt->failedAt, "open");
  EXPECT_EQ(console::errorMessage(attempt->code), "Too many files");
  EXPECT_EQ(contentOf(recordName), "old line\r\n");
}

TEST_F(RealRecordFile, ADeviceWithoutADriverIsUnavailable) {
  // Major 240 is kept for local use: no driver answers for it.
  if (::mknod(recordName, S_IFCHR | 0666, makedev(240, 0)) != 0) {
    GTEST_SKIP() << "cannot make a device node here: " << std::strerror(errno);
  }
  const Attempt attempt = attemptRecord(sampleLine);
  EXPECT_EQ(attempt.failedAt, "open");
  EXPECT_EQ(console::errorMessage(attempt.code), "Device unavailable");
}

TEST_F(RealRecordFile, ADirectoryWithNoRoomForANewFileIsTooManyFiles) {
  // A file system of its own that holds its root directory and nothing more, mounted where
  // only the child sees it: the mount goes with the child.
  const auto attempt = attemptInChild([] {
    if (::unshare(CLONE_NEWNS) != 0) return false;
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    fs::create_directory("full");
    if (::mount("quorvath-full", "full", "tmpfs", 0, "size=64k,nr_inodes=1") != 0) return false;
    fs::current_path("full");
    return true;
  });
  if (!attempt) GTEST_SKIP() << "cannot mount a small file system here";
  EXPECT_EQ(attempt->failedAt, "open");
  EXPECT_EQ(console::errorMessage(attempt->code), "Too many files");
}

TEST_F(RealRecordFile, AReadOnlyFileIsRefusedAtTheOpenAndKeepsItsContent) {
  writeFile(recordName, "old line\r\n");
  fs::permissions(recordName,
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const auto attempt = attemptInChild([] {
    // Root writes read-only files anyway; as nobody the read-only mode holds.
    if (::geteuid() == 0) {
      if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0) {
        return false;
      }
    }
    // The file must be reachable, so that the refusal is for writing and nothing else.
    const int readable = ::open(recordName, O_RDONLY | O_CLOEXEC);
    if (readable < 0) return false;
    ::close(readable);
    return true;
  });
  if (!attempt) GTEST_SKIP() << "cannot run without the right to write read-only files here";
  EXPECT_EQ(attempt->failedAt, "open");
  EXPECT_EQ(console::errorMessage(attempt->code), "Path/File access error");
  EXPECT_EQ(contentOf(recordName), "old line\r\n");
}

TEST_F(RealRecordFile, AFileUnderALeaseIsRefusedWithoutWaiting) {
  writeFile(recordName, "old line\r\n");
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    ::close(ready[0]);
    ::signal(SIGIO, SIG_IGN);  // the lease-break notice
    const int fd = ::open(recordName, O_RDONLY);
    const char answer = fd >= 0 && ::fcntl(fd, F_SETLEASE, F_RDLCK) == 0 ? 'y' : 'n';
    [[maybe_unused]] const ssize_t sent = ::write(ready[1], &answer, 1);
    ::pause();
    ::_exit(0);
  }
  ::close(ready[1]);
  char answer = 'n';
  [[maybe_unused]] const ssize_t got = ::read(ready[0], &answer, 1);
  ::close(ready[0]);
  std::optional<Attempt> attempt;
  if (answer == 'y') {
    ::alarm(30);  // a wait for the lease to be given up would be a hang
    attempt = attemptRecord(sampleLine);
    ::alarm(0);
  }
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  if (!attempt) GTEST_SKIP() << "this file system grants no leases";
  EXPECT_EQ(attempt->failedAt, "open");
  EXPECT_EQ(console::errorMessage(attempt->code), "Permission denied");
  EXPECT_EQ(contentOf(recordName), "old line\r\n");
}

}  // namespace
}  // namespace quorvath::posix
