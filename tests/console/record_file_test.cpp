// Record files over the in-memory file system: the record line, the replacing of old content at
// the first write-out, the buffer, and every row of the failure table by injection.

#include "console/record_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "console/stops.h"
#include "support/fakes/test_machine.h"

namespace quorvath::console {
namespace {

using testing::FileOperation;
using testing::MemoryFileSystem;
using testing::TestMachine;

// The tests drive a record file through open, write and close, and compare both the bytes that end
// up in memory and the sequence of calls that brought them there. Opening only finds or creates
// the file; a record goes into a buffer, and the old content is cut just before the first buffer
// is written, or at the close if nothing was. Because writing also attends to the key queue, the
// rig carries a scripted keyboard and a clock beside the files. Injected failures go through a
// whole machine, so that the stop they lead to is checked as well.
constexpr std::string_view recordName = "MonStat.DAT";

// Notes every call that reaches the file system, so the order of operations can be checked.
class LoggingFileSystem : public FileSystem {
 public:
  // Only a reference is kept, so the wrapped file system must outlive this one.
  explicit LoggingFileSystem(MemoryFileSystem& inner) : inner_(inner) {}
  OpenResult openExisting(std::string_view name) override {
    // Logged before the call is passed on, so an opening that finds no file shows up too.
    log.push_back("open " + std::string(name));
    return inner_.openExisting(name);
  }
  ErrorCode create(std::string_view name) override {
    log.push_back("create " + std::string(name));
    return inner_.create(name);
  }
  ErrorCode truncate(FileHandle file) override {
    log.push_back("truncate");
    return inner_.truncate(file);
  }
  ErrorCode write(FileHandle file, std::span<const char> bytes) override {
    // Only the length is noted: it shows how the buffer was divided, while the bytes themselves
    // are checked in the memory file system.
    log.push_back("write " + std::to_string(bytes.size()));
    return inner_.write(file, bytes);
  }
  ErrorCode close(FileHandle file) override {
    log.push_back("close");
    return inner_.close(file);
  }
  // Public so that a test can compare it whole, or clear it between two phases.
  std::vector<std::string> log;

 private:
  MemoryFileSystem& inner_;
};

// A record file with its surroundings, but without a machine or a program run. Members are built
// in the order they are declared and later ones are given earlier ones, so the order must stay:
// memory before files, clock before keyboard, both before keys, and record last.
struct LoggedRecord {
  MemoryFileSystem memory;
  LoggingFileSystem files{memory};
  testing::VirtualClock clock;
  testing::ScriptedKeyboard keyboard{clock};
  KeyQueue keys{keyboard, clock};
  RecordFile record{files, keys};

  // A key not yet taken is either still on the script or already in the queue, so both are
  // counted.
  std::size_t keysLeft() const { return keyboard.keysToCome() + keys.queued(); }
};

// The close belongs to it: without that a short record would still sit in the buffer and the file
// would not have changed.
void writeOneRecord(RecordFile& record, std::span<const double> values) {
  record.openRecordFile(recordName);
  record.writeRecord(values);
  record.closeRecordFile();
}

TEST(RecordFile, WritesTheRecordFormsJoinedByCommasAndEndedByCrLf) {
  LoggedRecord test;
  // Joined by commas these make 11 characters, and CR LF brings them to 13, the size in the log
  // below.
  const double values[] = {12, 2.5, -4, 0};
  writeOneRecord(test.record, values);
  EXPECT_EQ(test.memory.files.at("MonStat.DAT"), "12,2.5,-4,0\r\n");
  EXPECT_EQ(test.memory.openHandles(), 0u);
  EXPECT_FALSE(test.record.isOpen());
  // A missing file is created, closed and opened again; its bytes go out only at the close.
  const std::vector<std::string> expected = {"open MonStat.DAT", "create MonStat.DAT",
                                             "open MonStat.DAT", "truncate",
                                             "write 13",         "close"};
  EXPECT_EQ(test.files.log, expected);
}

TEST(RecordFile, OpeningLeavesTheOldContentUntilTheFirstWriteOut) {
  LoggedRecord test;
  // Longer than the new record, so if the old bytes were merely overwritten from the start, a tail
  // of them would show.
  test.memory.files["MonStat.DAT"] = "1,2,3,4,5,6,7,8,9,10,11,12\r\n";
  test.record.openRecordFile(recordName);
  const double values[] = {7};
  test.record.writeRecord(values);
  // The record is in the buffer by now, yet the file is still untouched.
  EXPECT_EQ(test.memory.files.at("MonStat.DAT"), "1,2,3,4,5,6,7,8,9,10,11,12\r\n");
  test.record.closeRecordFile();
  EXPECT_EQ(test.memory.files.at("MonStat.DAT"), "7\r\n");
  const std::vector<std::string> expected = {"open MonStat.DAT", "truncate", "write 3", "close"};
  EXPECT_EQ(test.files.log, expected);
}

TEST(RecordFile, ASecondRecordOfTheSameKindReplacesTheFirst) {
  LoggedRecord test;
  const double first[] = {1, 2, 3};
  const double second[] = {-1.5, 4};
  writeOneRecord(test.record, first);
  // The second opening finds the file and the write-out cuts it, so records do not pile up in it.
  writeOneRecord(test.record, second);
  EXPECT_EQ(test.memory.files.at("MonStat.DAT"), "-1.5,4\r\n");
}

TEST(RecordFile, OpenedAndClosedWithoutALineTheFileBecomesEmpty) {
  LoggedRecord test;
  test.memory.files["MonStat.DAT"] = "old content\r\n";
  test.record.openRecordFile(recordName);
  // Nothing is buffered, so there is no write; the close still has to cut the file, or the old
  // content would survive.
  test.record.closeRecordFile();
  EXPECT_EQ(test.memory.files.at("MonStat.DAT"), "");
  const std::vector<std::string> expected = {"open MonStat.DAT", "truncate", "close"};
  EXPECT_EQ(test.files.log, expected);
}

TEST(RecordFile, ClosingAClosedChannelDoesNothing) {
  LoggedRecord test;
  // Closing before any opening must leave the channel usable, which the record written next shows.
  test.record.closeRecordFile();
  const double values[] = {1};
  writeOneRecord(test.record, values);
  // Emptied so that the log can hold only what the second close does.
  test.files.log.clear();
  test.record.closeRecordFile();
  EXPECT_TRUE(test.files.log.empty());
  EXPECT_EQ(test.memory.files.at("MonStat.DAT"), "1\r\n");
}

TEST(RecordFile, ALineLongerThanTheBufferGoesOutInFullBuffersAndIsNeverBroken) {
  LoggedRecord test;
  const std::vector<double> values(100, 1234.5);  // 100 * 6 digits + 99 commas + CR LF = 701
  writeOneRecord(test.record, values);
  std::string expected;
  for (std::size_t i = 0; i < values.size(); ++i) expected += i == 0 ? "1234.5" : ",1234.5";
  expected += "\r\n";
  // The first buffer ends inside a value: 73 values with their commas take 511 bytes, so byte 512
  // is the 1 of the 74th, and its 234.5 comes with the next write. No line end may appear at that
  // seam.
  EXPECT_EQ(test.memory.files.at("MonStat.DAT"), expected);
  // The file is cut once, at the first write-out, not again at the second.
  const std::vector<std::string> log = {"open MonStat.DAT",
                                        "create MonStat.DAT",
                                        "open MonStat.DAT",
                                        "truncate",
                                        "write 512",
                                        "write 189",
                                        "close"};
  EXPECT_EQ(test.files.log, log);
}

TEST(RecordFile, WritingARecordLetsWaitingConsoleKeysActFirst) {
  {
    SCOPED_TRACE("Ctrl-PrtSc leaves the queue, other keys stay");
    LoggedRecord test;
    test.keyboard.type("a");
    test.keyboard.press(Key::extended(ExtendedKey::CtrlPrintScreen));
    test.record.openRecordFile(recordName);
    const double values[] = {1};
    test.record.writeRecord(values);
    // One of the two keys is gone, and taking the other shows which.
    ASSERT_EQ(test.keysLeft(), 1u);
    EXPECT_EQ(test.keys.takeKey(), Key::character('a'));
    test.record.closeRecordFile();
  }
  // Pause holds the record until a further key, which it swallows; a key typed before the
  // Pause is not that key, and stays.
  for (const std::string_view before : {"", "a"}) {
    SCOPED_TRACE(before.empty() ? "Pause alone" : "a key typed before the Pause");
    LoggedRecord test;
    test.keyboard.type(before);
    test.keyboard.press(Key::extended(ExtendedKey::Pause));
    test.keyboard.pressAt(std::chrono::seconds(4), Key::character('b'));
    test.record.openRecordFile(recordName);
    const double values[] = {1};
    test.record.writeRecord(values);
    // The clock has moved to the arrival of the further key, so the record was held for exactly
    // that long.
    EXPECT_EQ(test.clock.now(), std::chrono::seconds(4));
    // Pause and b are both gone; what was typed before, nothing or one key, is all that remains.
    ASSERT_EQ(test.keysLeft(), before.size());
    if (!before.empty()) {
      EXPECT_EQ(test.keys.takeKey(), Key::character('a'));
    }
    test.record.closeRecordFile();
    EXPECT_EQ(test.memory.files.at("MonStat.DAT"), "1\r\n");
  }
}

TEST(RecordFile, EveryStopClosesAnOpenRecordFileWritingOutItsLine) {
  for (const bool fatal : {false, true}) {
    SCOPED_TRACE(fatal ? "fatal stop" : "normal stop");
    // Input is the console but output is not, so the fatal stop needs no key to end.
    TestMachine test(true, false);
    const int status = test.run([&] {
      test.machine.recordFile.openRecordFile(recordName);
      const double values[] = {3, -1};
      test.machine.recordFile.writeRecord(values);
      if (fatal) fatalStop(ErrorCode::Overflow);
      stopProgram();
    });
    EXPECT_EQ(status, fatal ? 255 : 0);
    EXPECT_EQ(test.files.files.at("MonStat.DAT"), "3,-1\r\n");
    EXPECT_EQ(test.files.openHandles(), 0u);
    EXPECT_FALSE(test.machine.recordFile.isOpen());
  }
}

// Each message of the failure table, raised once from the operation where it arises.
TEST(RecordFile, EveryFailureStopsWithItsMessageAndLeavesNoFileOpen) {
  // What the file holds afterwards. A failed write-out leaves it undefined.
  enum class After { OldContent, NoFile, EmptyFile, Undefined };
  struct Case {
    const char* message;
    FileOperation operation;
    // Which call of that operation fails, counted from 1. The second OpenExisting is the reopening
    // after the create.
    int nth;
    ErrorCode code;
    // Chooses the path through the opening: Create is reached only when the file is missing, so
    // the rows that fail there need false.
    bool fileExists;
    After after;
  };
  const Case cases[] = {
      {"Out of memory", FileOperation::OpenExisting, 1, ErrorCode::OutOfMemory, true,
       After::OldContent},
      {"Device I/O error", FileOperation::Close, 1, ErrorCode::DeviceIoError, true,
       After::Undefined},
      {"Disk full", FileOperation::Write, 1, ErrorCode::DiskFull, true, After::Undefined},
      {"Too many files", FileOperation::OpenExisting, 1, ErrorCode::TooManyFiles, true,
       After::OldContent},
      {"Device unavailable", FileOperation::Create, 1, ErrorCode::DeviceUnavailable, false,
       After::NoFile},
      {"Permission denied", FileOperation::OpenExisting, 1, ErrorCode::PermissionDenied, true,
       After::OldContent},
      {"Disk not ready", FileOperation::Truncate, 1, ErrorCode::DiskNotReady, true,
       After::Undefined},
      {"Disk-media error", FileOperation::Write, 1, ErrorCode::DiskMediaError, false,
       After::Undefined},
      // The reopen after creating fails: the new file stays, empty.
      {"Path/File access error", FileOperation::OpenExisting, 2, ErrorCode::PathFileAccessError,
       false, After::EmptyFile},
      {"Path not found", FileOperation::Create, 1, ErrorCode::PathNotFound, false, After::NoFile},
  };
  const std::string oldContent = "9,9,9,9,9,9,9,9\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    TestMachine test(true, false);
    if (c.fileExists) test.files.files["MonStat.DAT"] = oldContent;
    test.files.failAt(c.operation, c.nth, c.code);
    // Stays false if the stop leaves the body before its last line.
    bool returned = false;
    const int status = test.run([&] {
      test.machine.recordFile.openRecordFile(recordName);
      const double values[] = {12, 2.5, -4, 0};
      // The record is far shorter than the buffer, so failures of truncate, write and close arise
      // in the closing call below, not here.
      test.machine.recordFile.writeRecord(values);
      test.machine.recordFile.closeRecordFile();
      returned = true;
    });
    EXPECT_EQ(status, 255);
    EXPECT_FALSE(returned);
    const std::string reportStart = "\r\n" + std::string(c.message) + " in module QUORVATH at ";
    EXPECT_EQ(test.streams.output.rfind(reportStart, 0), 0u) << test.streams.output;
    // Holds also for the row in which the close itself fails.
    EXPECT_EQ(test.files.openHandles(), 0u);
    EXPECT_FALSE(test.machine.recordFile.isOpen());
    // Looked up with find because in some rows the file must not exist.
    const auto file = test.files.files.find("MonStat.DAT");
    switch (c.after) {
      case After::OldContent:
        ASSERT_NE(file, test.files.files.end());
        EXPECT_EQ(file->second, oldContent);
        break;
      case After::NoFile:
        EXPECT_EQ(file, test.files.files.end());
        break;
      case After::EmptyFile:
        ASSERT_NE(file, test.files.files.end());
        EXPECT_EQ(file->second, "");
        break;
      case After::Undefined:
        break;
    }
  }
}

TEST(RecordFile, AFileThatVanishesBetweenCreatingAndOpeningIsAnAccessError) {
  // The reopen after creating finds no file: someone else is at work in the directory.
  class VanishingFileSystem : public MemoryFileSystem {
   public:
    // Reports success without making anything, so the opening that follows finds no file, just
    // like the first one.
    ErrorCode create(std::string_view) override { return ErrorCode::None; }
  };
  VanishingFileSystem files;
  testing::VirtualClock clock;
  testing::ScriptedKeyboard keyboard{clock};
  KeyQueue keys{keyboard, clock};
  RecordFile record(files, keys);
  // No program run surrounds this call, so the Stop arrives here as the exception it is.
  try {
    record.openRecordFile(recordName);
    FAIL() << "opened a file that is not there";
  } catch (const Stop& stop) {
    EXPECT_EQ(stop.kind, StopKind::Fatal);
    EXPECT_EQ(stop.code, ErrorCode::PathFileAccessError);
  }
  // A failed opening must not leave the channel marked open.
  EXPECT_FALSE(record.isOpen());
}

}  // namespace
}  // namespace quorvath::console
