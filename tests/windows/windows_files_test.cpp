// Record files on the real file system, in a temporary working directory, with real failures
// provoked wherever the system allows it: the contract every host's file system keeps, and the
// kinds of file and the failures that only Windows (and Wine) has.

#include "windows/windows_files.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <gtest/gtest.h>
#include <windows.h>
#include <winioctl.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/files/file_system_contract.h"
#include "support/files/record_folder.h"

namespace quorvath::windows {
namespace {

namespace fs = std::filesystem;
using console::ErrorCode;

using testing::contentOf;
using testing::RecordAttempt;
using testing::recordName;
using testing::sampleLine;
using testing::writeFile;

constexpr const wchar_t* recordWide = L"MonStat.DAT";

RecordAttempt attemptRecord(std::optional<std::vector<double>> line = sampleLine,
                            std::string_view name = recordName) {
  WindowsFileSystem files;
  return testing::attemptRecord(files, std::move(line), name);
}

std::string lastErrorText() {
  return "error " + std::to_string(GetLastError());
}

bool isReparsePoint(const wchar_t* name) {
  const DWORD attributes = GetFileAttributesW(name);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// Some systems report success without making the link (Wine 8 among them).
bool makeSymbolicLink(const wchar_t* target, DWORD flags) {
  return CreateSymbolicLinkW(recordWide, target,
                             flags | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) != 0 &&
         isReparsePoint(recordWide);
}

bool exists(const wchar_t* name) {
  return GetFileAttributesW(name) != INVALID_FILE_ATTRIBUTES;
}

// Runs a Linux shell script in the working directory, as Wine runs a Linux program; false where
// there is no Linux shell (on Windows) or the script fails. Under Wine it makes the links, FIFOs
// and device nodes that the Windows calls cannot make there, and removes them: Wine deletes
// what a Linux link points to, not the link. Wine gives no handle to wait on for a Linux
// program, so the script leaves a file behind when it has ended.
bool runLinuxScript(const std::wstring& script) {
  const wchar_t* shell = L"Z:\\bin\\sh";
  if (!exists(shell)) return false;
  std::wstring commandLine = L"sh -c \"" + script + L" && : >made; : >ended\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (CreateProcessW(shell, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                     &startup, &process) == 0) {
    return false;
  }
  if (process.hThread != nullptr) CloseHandle(process.hThread);
  if (process.hProcess != nullptr) {
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hProcess);
  }
  for (int look = 0; look < 3000 && !exists(L"ended"); ++look) Sleep(10);
  const bool made = exists(L"made");
  DeleteFileW(L"made");
  DeleteFileW(L"ended");
  return made;
}

// A junction under the record name to the folder `target`: an empty directory given a mount
// point reparse buffer, which needs no privilege (the user-mode headers do not declare it).
bool makeJunction(const wchar_t* target) {
  wchar_t full[MAX_PATH];
  if (GetFullPathNameW(target, MAX_PATH, full, nullptr) == 0) return false;
  const std::wstring print = full;
  const std::wstring substitute = L"\\??\\" + print;
  const auto substituteBytes = static_cast<WORD>(substitute.size() * sizeof(wchar_t));
  const auto printBytes = static_cast<WORD>(print.size() * sizeof(wchar_t));
  // Tag, data length and a reserved word; then the offsets and lengths of the two names, and
  // the names, each followed by a terminating zero.
  constexpr std::size_t header = 8;
  constexpr std::size_t namesAt = header + 8;
  std::vector<unsigned char> buffer(namesAt + substituteBytes + printBytes + 2 * sizeof(wchar_t));
  const auto put = [&buffer](std::size_t at, auto value) {
    std::memcpy(&buffer[at], &value, sizeof value);
  };
  put(0, DWORD{IO_REPARSE_TAG_MOUNT_POINT});
  put(4, static_cast<WORD>(buffer.size() - header));
  put(header, WORD{0});
  put(header + 2, substituteBytes);
  put(header + 4, static_cast<WORD>(substituteBytes + sizeof(wchar_t)));
  put(header + 6, printBytes);
  std::memcpy(&buffer[namesAt], substitute.c_str(), substituteBytes);
  std::memcpy(&buffer[namesAt + substituteBytes + sizeof(wchar_t)], print.c_str(), printBytes);
  if (CreateDirectoryW(recordWide, nullptr) == 0) return false;
  const HANDLE directory =
      CreateFileW(recordWide, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                  FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (directory == INVALID_HANDLE_VALUE) return false;
  DWORD returned = 0;
  const BOOL made =
      DeviceIoControl(directory, FSCTL_SET_REPARSE_POINT, buffer.data(),
                      static_cast<DWORD>(buffer.size()), nullptr, 0, &returned, nullptr);
  const DWORD failure = GetLastError();
  CloseHandle(directory);
  SetLastError(failure);
  return made != 0 && isReparsePoint(recordWide);
}

// A handle that another part of the system holds on the record file, given back at the end.
class Holder {
 public:
  Holder(DWORD access, DWORD sharing)
      : handle_(CreateFileW(recordWide, access, sharing, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;
  ~Holder() {
    if (view_ != nullptr) UnmapViewOfFile(view_);
    if (mapping_ != nullptr) CloseHandle(mapping_);
    if (held()) CloseHandle(handle_);
  }
  bool held() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE handle() const { return handle_; }
  bool map() {
    mapping_ = CreateFileMappingW(handle_, nullptr, PAGE_READONLY, 0, 0, nullptr);
    if (mapping_ == nullptr) return false;
    view_ = MapViewOfFile(mapping_, FILE_MAP_READ, 0, 0, 0);
    return view_ != nullptr;
  }

 private:
  HANDLE handle_;
  HANDLE mapping_ = nullptr;
  void* view_ = nullptr;
};

struct WindowsRecordFiles {
  using Files = WindowsFileSystem;
  static bool makeSymbolicLink(const char* target) {
    const std::string narrow = target;
    return windows::makeSymbolicLink(std::wstring(narrow.begin(), narrow.end()).c_str(), 0);
  }
  static bool isSymbolicLink() { return isReparsePoint(recordWide); }
  // Windows has no user who writes a read-only file regardless.
  static std::optional<RecordAttempt> attemptAsAPlainUser() { return attemptRecord(); }
  static std::string lastError() { return lastErrorText(); }
};

}  // namespace
}  // namespace quorvath::windows

namespace quorvath::testing {
INSTANTIATE_TYPED_TEST_SUITE_P(WindowsFileSystem, FileSystemContract, windows::WindowsRecordFiles);
}  // namespace quorvath::testing

namespace quorvath::windows {
namespace {

class RealRecordFile : public ::testing::Test {
 protected:
  testing::RecordFolder folder_;
};

// Another reader or writer that shares the file does not keep the record out, as on POSIX.
TEST_F(RealRecordFile, AHolderThatSharesTheFileDoesNotKeepTheRecordOut) {
  writeFile(recordName, "old line\r\n");
  const Holder holder(GENERIC_READ | GENERIC_WRITE,
                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
  ASSERT_TRUE(holder.held()) << lastErrorText();
  EXPECT_EQ(attemptRecord().failedAt, "");
  EXPECT_EQ(contentOf(recordName), "12,2.5,-4,0\r\n");
}

// The kinds of file beside the contract's that Windows can put under the record name.
TEST_F(RealRecordFile, RefusesTheOtherKindsOfFileThisSystemHas) {
  const testing::NotAPlainFile cases[] = {
      {"a symbolic link to a directory",
       [] {
         fs::create_directory("folder");
         return makeSymbolicLink(L"folder", SYMBOLIC_LINK_FLAG_DIRECTORY);
       },
       [] { EXPECT_TRUE(fs::is_empty("folder")); }},
      {"a junction",
       [] {
         fs::create_directory("folder");
         return makeJunction(L"folder");
       },
       [] { EXPECT_TRUE(fs::is_empty("folder")); }},
  };
  testing::expectRefusedAtTheOpen(
      cases, [] { return attemptRecord(); }, &lastErrorText);
}

// What the Linux system under Wine can put under the record name, where Windows calls cannot:
// Wine follows a Linux link even when told not to, so the host sees where the handle leads.
TEST_F(RealRecordFile, RefusesWhatLinuxPutsUnderTheRecordName) {
  struct Case {
    const char* name;
    const wchar_t* script;
    std::function<void()> check;
  };
  const Case cases[] = {
      {"a link to a file", L"printf 'target content' >target && ln -s target MonStat.DAT",
       [] { EXPECT_EQ(contentOf("target"), "target content"); }},
      {"a link to a file of the same name in another folder",
       L"mkdir folder && printf 'target content' >folder/MonStat.DAT && "
       L"ln -s folder/MonStat.DAT MonStat.DAT",
       [] { EXPECT_EQ(contentOf("folder/MonStat.DAT"), "target content"); }},
      {"a link to nothing", L"ln -s nowhere MonStat.DAT", [] { EXPECT_FALSE(exists(L"nowhere")); }},
      {"a link to itself", L"ln -s MonStat.DAT MonStat.DAT", [] {}},
      {"a link to a directory", L"mkdir folder && ln -s folder MonStat.DAT",
       [] { EXPECT_TRUE(fs::is_empty("folder")); }},
      {"a FIFO", L"mkfifo MonStat.DAT", [] {}},
      {"a device node", L"mknod MonStat.DAT c 1 3", [] {}},
  };
  if (!runLinuxScript(L"true")) GTEST_SKIP() << "no Linux system under this one";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(runLinuxScript(c.script)) << "could not be made";
    const RecordAttempt attempt = attemptRecord();
    EXPECT_EQ(attempt.failedAt, "open");
    EXPECT_EQ(console::errorMessage(attempt.code), "Path/File access error");
    c.check();
    ASSERT_TRUE(runLinuxScript(L"rm -rf MonStat.DAT folder target nowhere"));
  }
}

// What a name can reach beyond the folder's files: a device and a pipe are refused at the
// open, and nothing is written to them.
TEST_F(RealRecordFile, RefusesADeviceOrAPipe) {
  const std::string pipeName =
      "\\\\.\\pipe\\quorvath-records-" + std::to_string(GetCurrentProcessId());
  const HANDLE pipe = CreateNamedPipeA(pipeName.c_str(), PIPE_ACCESS_INBOUND,
                                       PIPE_TYPE_BYTE | PIPE_NOWAIT, 1, 0, 4096, 0, nullptr);
  ASSERT_NE(pipe, INVALID_HANDLE_VALUE) << lastErrorText();
  for (const std::string& name : {std::string("NUL"), pipeName}) {
    SCOPED_TRACE(name);
    const RecordAttempt attempt = attemptRecord(sampleLine, name);
    EXPECT_EQ(attempt.failedAt, "open");
    EXPECT_EQ(console::errorMessage(attempt.code), "Path/File access error");
  }
  char byte = 0;
  DWORD got = 0;
  ReadFile(pipe, &byte, 1, &got, nullptr);
  EXPECT_EQ(got, 0U);
  CloseHandle(pipe);
}

TEST_F(RealRecordFile, ADirectoryThatDoesNotExistIsPathNotFound) {
  const RecordAttempt attempt = attemptRecord(sampleLine, "gone\\MonStat.DAT");
  EXPECT_EQ(attempt.failedAt, "open");
  EXPECT_EQ(console::errorMessage(attempt.code), "Path not found");
  EXPECT_FALSE(fs::exists("gone"));
}

// Wine shows the Linux device that is always full as a file on its drive Z:.
TEST_F(RealRecordFile, AWriteTheDiskCannotTakeIsDiskFull) {
  const HANDLE full = CreateFileW(L"Z:\\dev\\full", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (full == INVALID_HANDLE_VALUE) GTEST_SKIP() << "no device that is always full here";
  WindowsFileSystem files;
  // The handle in the form the file system gives its own out.
  const auto handle = static_cast<console::FileHandle>(HandleToLong(full));
  EXPECT_EQ(console::errorMessage(files.write(handle, std::span<const char>("12,2.5\r\n", 8))),
            "Disk full");
  EXPECT_EQ(files.close(handle), ErrorCode::None);
}

// Another process that holds the file open and shares neither reading nor writing: the open
// fails at once instead of waiting.
TEST_F(RealRecordFile, AFileHeldWithoutSharingIsRefusedAtTheOpen) {
  writeFile(recordName, "old line\r\n");
  for (const DWORD sharing : {DWORD{0}, DWORD{FILE_SHARE_READ}}) {
    SCOPED_TRACE(sharing);
    const Holder holder(GENERIC_READ | GENERIC_WRITE, sharing);
    ASSERT_TRUE(holder.held()) << lastErrorText();
    const RecordAttempt attempt = attemptRecord();
    EXPECT_EQ(attempt.failedAt, "open");
    EXPECT_EQ(console::errorMessage(attempt.code), "Permission denied");
  }
  EXPECT_EQ(contentOf(recordName), "old line\r\n");
}

// A byte range locked by another holder: the write-out that reaches it is refused.
TEST_F(RealRecordFile, ALockedRangeIsPermissionDeniedAtTheClose) {
  writeFile(recordName, "old line\r\n");
  const Holder holder(GENERIC_READ | GENERIC_WRITE,
                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
  ASSERT_TRUE(holder.held()) << lastErrorText();
  OVERLAPPED start{};
  ASSERT_NE(LockFileEx(holder.handle(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0,
                       MAXDWORD, MAXDWORD, &start),
            0)
      << lastErrorText();
  // Wine keeps locks for LockFileEx alone and lets any write through them.
  {
    const Holder writer(GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    ASSERT_TRUE(writer.held()) << lastErrorText();
    DWORD written = 0;
    if (WriteFile(writer.handle(), "o", 1, &written, nullptr) != 0) {
      GTEST_SKIP() << "this system does not keep writes out of a locked range";
    }
  }
  const RecordAttempt attempt = attemptRecord();
  EXPECT_EQ(attempt.failedAt, "close");
  EXPECT_EQ(console::errorMessage(attempt.code), "Permission denied");
}

// A file mapped into memory by another holder cannot be cut.
TEST_F(RealRecordFile, AMappedFileIsPermissionDeniedAtTheClose) {
  writeFile(recordName, "old line\r\n");
  Holder holder(GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
  ASSERT_TRUE(holder.held()) << lastErrorText();
  ASSERT_TRUE(holder.map()) << lastErrorText();
  const RecordAttempt attempt = attemptRecord();
  EXPECT_EQ(attempt.failedAt, "close");
  EXPECT_EQ(console::errorMessage(attempt.code), "Permission denied");
}

}  // namespace
}  // namespace quorvath::windows
