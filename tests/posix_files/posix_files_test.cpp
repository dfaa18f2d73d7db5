// Record files on the real file system, in a temporary working directory, with real failures
// provoked wherever the system allows it: the contract every host's file system keeps, and the
// kinds of file and the failures that only a POSIX system has.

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
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/files/file_system_contract.h"
#include "support/files/record_folder.h"

namespace quorvath::posix_files {
namespace {

namespace fs = std::filesystem;
using console::ErrorCode;
using testing::contentOf;
using testing::RecordAttempt;
using testing::recordName;
using testing::sampleLine;
using testing::writeFile;

constexpr uid_t nobody = 65534;

RecordAttempt attemptRecord(std::optional<std::vector<double>> line = sampleLine) {
  PosixFileSystem files;
  return testing::attemptRecord(files, std::move(line));
}

// Runs the attempt in a child process after `prepare` (limits, identity), so that what the
// child gives up does not stay with the test. Nothing when `prepare` could not be done.
std::optional<RecordAttempt> attemptInChild(const std::function<bool()>& prepare) {
  int channel[2];
  if (::pipe(channel) != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    std::string reply = "unprepared";
    if (prepare()) {
      const RecordAttempt attempt = attemptRecord();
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
  RecordAttempt attempt;
  int code = 0;
  if (reply.front() == ' ') {
    in >> code;
  } else {
    in >> attempt.failedAt >> code;
  }
  attempt.code = static_cast<ErrorCode>(code);
  return attempt;
}

struct PosixRecordFiles {
  using Files = PosixFileSystem;
  static bool makeSymbolicLink(const char* target) { return ::symlink(target, recordName) == 0; }
  static bool isSymbolicLink() { return fs::is_symlink(fs::symlink_status(recordName)); }
  static std::optional<RecordAttempt> attemptAsAPlainUser() {
    return attemptInChild([] {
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
  }
  static std::string lastError() { return std::strerror(errno); }
};

}  // namespace
}  // namespace quorvath::posix_files

namespace quorvath::testing {
INSTANTIATE_TYPED_TEST_SUITE_P(PosixFileSystem, FileSystemContract, posix_files::PosixRecordFiles);
}  // namespace quorvath::testing

namespace quorvath::posix_files {
namespace {

class RealRecordFile : public ::testing::Test {
 protected:
  testing::RecordFolder folder_;
};

// The kinds of file beside the contract's that a POSIX system can put under the record name.
TEST_F(RealRecordFile, RefusesTheOtherKindsOfFileThisSystemHas) {
  int socketFd = -1;
  const testing::NotAPlainFile cases[] = {
      {"a symbolic link to itself", [] { return ::symlink(recordName, recordName) == 0; }, [] {}},
      {"a symbolic link to a full device", [] { return ::symlink("/dev/full", recordName) == 0; },
       [] { EXPECT_TRUE(fs::is_symlink(recordName)); }},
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
       [&socketFd] {
         EXPECT_TRUE(fs::is_socket(recordName));
         ::close(socketFd);
         socketFd = -1;
       }},
      {"a device node", [] { return ::mknod(recordName, S_IFCHR | 0666, makedev(1, 3)) == 0; },
       [] { EXPECT_TRUE(fs::is_character_file(recordName)); }},
  };
  testing::expectRefusedAtTheOpen(
      cases,
      [] {
        // A FIFO that is waited on would hang here; the alarm turns a hang into a failure.
        ::alarm(30);
        const RecordAttempt attempt = attemptRecord();
        ::alarm(0);
        return attempt;
      },
      &PosixRecordFiles::lastError);
  if (socketFd >= 0) ::close(socketFd);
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
  const fs::path gone = folder_.path() / "gone";
  fs::create_directory(gone);
  fs::current_path(gone);
  fs::remove(gone);
  const RecordAttempt attempt = attemptRecord();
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
    attemptRecord();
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
  const RecordAttempt attempt = attemptRecord();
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
  std::optional<RecordAttempt> attempt;
  if (answer == 'y') {
    ::alarm(30);  // a wait for the lease to be given up would be a hang
    attempt = attemptRecord();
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
}  // namespace quorvath::posix_files
