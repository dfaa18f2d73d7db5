#pragma once
// What every host's file system does with the record file, written once: a typed test suite
// that each host's tests instantiate with a description of their file system,
//   INSTANTIATE_TYPED_TEST_SUITE_P(PosixFileSystem, FileSystemContract, PosixRecordFiles);
// on the real file system, in a temporary working directory. What only one system has (its
// kinds of file, its ways to fail) stays in that host's tests.

#include <gtest/gtest.h>

#include <concepts>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "console/key_queue.h"
#include "console/record_file.h"
#include "support/fakes/scripted_keyboard.h"
#include "support/fakes/virtual_clock.h"
#include "support/files/record_folder.h"

namespace quorvath::testing {

template <class Host>
concept RecordFileHost = requires(const char* target) {
  // The host's file system, made afresh for each attempt as the program makes it once.
  requires std::derived_from<typename Host::Files, console::FileSystem>;
  // A symbolic link under the record name; false where this system does not make one.
  { Host::makeSymbolicLink(target) } -> std::same_as<bool>;
  // Whether the record name is a symbolic link (the standard library cannot tell everywhere).
  { Host::isSymbolicLink() } -> std::same_as<bool>;
  // A record attempt by a user whom the files' permissions bind (not one who may write a
  // read-only file anyway); nothing where this cannot be arranged here.
  { Host::attemptAsAPlainUser() } -> std::same_as<std::optional<RecordAttempt>>;
  // Why the system call just made failed.
  { Host::lastError() } -> std::same_as<std::string>;
};

template <RecordFileHost Host>
class FileSystemContract : public ::testing::Test {
 protected:
  static RecordAttempt attempt(std::optional<std::vector<double>> line = sampleLine) {
    typename Host::Files files;
    return attemptRecord(files, std::move(line));
  }

  RecordFolder folder_;
};

TYPED_TEST_SUITE_P(FileSystemContract);

TYPED_TEST_P(FileSystemContract, HoldsTheBytesOfTheRecordLine) {
  EXPECT_EQ(this->attempt().failedAt, "");
  EXPECT_EQ(contentOf(recordName), sampleRecord);
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(recordName)));
}

TYPED_TEST_P(FileSystemContract, ReplacesAnOldLongerFileByOneLine) {
  writeFile(recordName, std::string(3000, 'x') + "\r\n1,2,3\r\n\x1a");
  EXPECT_EQ(this->attempt().failedAt, "");
  EXPECT_EQ(contentOf(recordName), sampleRecord);
}

TYPED_TEST_P(FileSystemContract, OpenedAndClosedWithNoLineBecomesEmpty) {
  writeFile(recordName, "old line\r\n");
  EXPECT_EQ(this->attempt(std::nullopt).failedAt, "");
  EXPECT_EQ(std::filesystem::file_size(recordName), 0U);
}

// The old file is cut at the first write-out, not at the open.
TYPED_TEST_P(FileSystemContract, OpeningDoesNotCutTheOldFile) {
  writeFile(recordName, "old line\r\n");
  typename TypeParam::Files files;
  VirtualClock clock;
  ScriptedKeyboard keyboard{clock};
  console::KeyQueue keys{keyboard, clock};
  console::RecordFile record(files, keys);
  record.openRecordFile(recordName);
  EXPECT_EQ(contentOf(recordName), "old line\r\n");
  record.closeRecordFile();
  EXPECT_EQ(contentOf(recordName), "");
}

// Anything but a plain file of its own under the record name is refused at the open, at once,
// and nothing is written to it or through it. The kinds only one system has are its own tests'.
TYPED_TEST_P(FileSystemContract, RefusesWhatIsNotAPlainFileOfItsOwn) {
  namespace fs = std::filesystem;
  const NotAPlainFile cases[] = {
      {"a directory", [] { return fs::create_directory(recordName); },
       [] { EXPECT_TRUE(fs::is_directory(recordName)); }},
      {"a symbolic link to a file",
       [] {
         writeFile("target", "target content\r\n");
         return TypeParam::makeSymbolicLink("target");
       },
       [] {
         EXPECT_EQ(contentOf("target"), "target content\r\n");
         EXPECT_TRUE(TypeParam::isSymbolicLink());
       }},
      {"a symbolic link to nothing", [] { return TypeParam::makeSymbolicLink("nowhere"); },
       [] { EXPECT_FALSE(fs::exists("nowhere")); }},
      {"a hard link",
       [] {
         writeFile("other", "other content\r\n");
         std::error_code failure;
         fs::create_hard_link("other", recordName, failure);
         return !failure;
       },
       [] { EXPECT_EQ(contentOf("other"), "other content\r\n"); }},
  };
  expectRefusedAtTheOpen(
      cases, [] { return TestFixture::attempt(); }, &TypeParam::lastError);
}

TYPED_TEST_P(FileSystemContract, AReadOnlyFileIsRefusedAtTheOpenAndKeepsItsContent) {
  namespace fs = std::filesystem;
  writeFile(recordName, "old line\r\n");
  fs::permissions(recordName,
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::optional<RecordAttempt> refused = TypeParam::attemptAsAPlainUser();
  if (!refused) GTEST_SKIP() << "cannot run without the right to write read-only files here";
  EXPECT_EQ(refused->failedAt, "open");
  EXPECT_EQ(console::errorMessage(refused->code), "Path/File access error");
  EXPECT_EQ(contentOf(recordName), "old line\r\n");
}

REGISTER_TYPED_TEST_SUITE_P(FileSystemContract, HoldsTheBytesOfTheRecordLine,
                            ReplacesAnOldLongerFileByOneLine, OpenedAndClosedWithNoLineBecomesEmpty,
                            OpeningDoesNotCutTheOldFile, RefusesWhatIsNotAPlainFileOfItsOwn,
                            AReadOnlyFileIsRefusedAtTheOpenAndKeepsItsContent);

}  // namespace quorvath::testing
