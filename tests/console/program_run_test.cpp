// The three stops and their common end: the report line, the key wait (only when both standard
// streams are the console), the record file closed, the exit status.

#include "console/program_run.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <regex>
#include <string>

#include "console/stops.h"
#include "support/fakes/test_machine.h"
#include "support/screens/golden.h"

namespace quorvath::console {
namespace {

using testing::rowText;
using testing::TestMachine;
using testing::trimmed;

// Each test runs a short program body inside a machine of fakes, lets it end in a stop, and then
// reads what is left behind: the exit status, the rows of the screen, the redirected output, the
// files and the keys that were not taken. The two flags of the machine say whether input and
// output are the console. Where output is redirected the report is read as bytes, otherwise from
// the rows. Keys are scripted by time, so the moment a key arrives decides which step of the stop
// can see it.
std::string row(const TestMachine& test, int r) {
  return trimmed(rowText(test.screen(), r));
}

// The group holds the message alone, so a test can compare it. regex_match must cover the whole
// line, so lower-case or missing digits, or text behind the address, make it fail.
const std::regex reportLine{"(.*) in module QUORVATH at address [0-9A-F]{4}:[0-9A-F]{4}"};

TEST(StopProgram, EndsWithStatusZeroAndNoKeyWait) {
  TestMachine test;
  // A key is on offer from the start, so a wait would have taken or discarded it, and the count at
  // the end would show that.
  test.keyboard.type("x");
  const int status = test.run([&] {
    test.machine.console.printLine("Bye-bye!");
    stopProgram();
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(row(test, 1), "Bye-bye!");
  EXPECT_EQ(row(test, 2), "");
  EXPECT_EQ(test.keysLeft(), 1u) << "no key may be waited for";
  EXPECT_TRUE(test.screen().cursorVisible);
}

TEST(FatalStop, ReportsThenWaitsForAKeyWithStatus255) {
  TestMachine test;
  // The key has to come late: one that is already queued when the wait begins is thrown away and
  // cannot end it.
  test.keyboard.typeAt(std::chrono::seconds(5), "k");
  const int status = test.run([&] {
    test.machine.console.printText("Hit Dice: ");
    fatalStop(ErrorCode::Overflow);
  });
  EXPECT_EQ(status, 255);
  EXPECT_EQ(row(test, 1), "Hit Dice:");
  std::smatch match;
  // The match keeps iterators into this string, so it needs a name and must outlive the checks on
  // the groups.
  const std::string report = row(test, 2);
  ASSERT_TRUE(std::regex_match(report, match, reportLine)) << report;
  EXPECT_EQ(match[1], "Overflow");
  // The report starts with a line break, which took it off the Hit Dice row; a blank row then
  // parts it from the key line, and the cursor ends below that.
  EXPECT_EQ(row(test, 3), "");
  EXPECT_EQ(row(test, 4), "Hit any key to return to system");
  EXPECT_EQ(test.screen().cursorRow, 5);
  EXPECT_EQ(test.screen().cursorColumn, 1);
  EXPECT_EQ(test.keysLeft(), 0u) << "the key wait takes the key";
}

TEST(FatalStop, KeysPressedBeforeTheWaitAreDiscarded) {
  TestMachine test;
  test.keyboard.type("early");
  test.keyboard.typeAt(std::chrono::seconds(3), "a");
  // This key is still to come when the program ends, and keysLeft counts it all the same.
  test.keyboard.typeAt(std::chrono::seconds(4), "b");
  test.run([] { fatalStop(ErrorCode::DiskFull); });
  // "early" goes with the first discard and "a" ends the wait; "b" has not arrived when the
  // queue is emptied again, so it is the only key the program leaves.
  EXPECT_EQ(test.keysLeft(), 1u);
}

TEST(FatalStop, EveryCodeFindsItsMessage) {
  // Plain numbers rather than enumerators, so that codes without a message of their own can be
  // tried too: 1, 99 and 255 share the fallback text.
  const struct {
    int code;
    const char* message;
  } cases[] = {
      {5, "Illegal function call"},
      {6, "Overflow"},
      {7, "Out of memory"},
      {57, "Device I/O error"},
      {61, "Disk full"},
      {62, "Input past end of file"},
      {67, "Too many files"},
      {68, "Device unavailable"},
      {70, "Permission denied"},
      {71, "Disk not ready"},
      {72, "Disk-media error"},
      {75, "Path/File access error"},
      {76, "Path not found"},
      {1, "Unprintable error"},
      {99, "Unprintable error"},
      {255, "Unprintable error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // With output redirected the report arrives as bytes and no key wait follows it.
    TestMachine test(true, false);
    EXPECT_EQ(test.run([&] { fatalStop(static_cast<ErrorCode>(c.code)); }), 255);
    std::smatch match;
    const std::string& out = test.streams.output;
    // The lines below cut two characters from each end; on a shorter text size() - 4 would wrap
    // round to a huge length.
    ASSERT_GE(out.size(), 4u);
    EXPECT_EQ(out.substr(0, 2), "\r\n");
    EXPECT_EQ(out.substr(out.size() - 2), "\r\n");
    const std::string line = out.substr(2, out.size() - 4);
    ASSERT_TRUE(std::regex_match(line, match, reportLine)) << line;
    EXPECT_EQ(match[1], c.message);
  }
}

// The two calls must stay on neighbouring lines, since the segment follows the file and the offset
// follows the line; a line put between them would make the difference 2.
TEST(FatalStop, PlacesTellFailuresApart) {
  const Place first = placeOf(SourceLocation::current());
  const Place second = placeOf(SourceLocation::current());
  EXPECT_EQ(first.segment, second.segment) << "same file";
  EXPECT_EQ(second.offset, first.offset + 1) << "next line";
}

// Unlike a fatal stop, a break writes on the row where the cursor stands, leaves no blank row
// before the key line and ends with status 0.
TEST(BreakStop, ShowsBreakBehindTheTypedTextAndWaitsOnTheNextRow) {
  TestMachine test;
  test.keyboard.typeAt(std::chrono::seconds(2), " ");
  const int status = test.run([&] {
    test.machine.console.printText("? 12");
    breakStop();
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(row(test, 1), "? 12*Break*");
  EXPECT_EQ(row(test, 2), "Hit any key to return to system");
  EXPECT_EQ(test.keysLeft(), 0u);
}

TEST(StopSequence, NoKeyWaitUnlessBothStreamsAreTheConsole) {
  const struct {
    const char* name;
    bool inputConsole;
    bool outputConsole;
  } cases[] = {
      {"input redirected", false, true},
      {"output redirected", true, false},
      {"both redirected", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestMachine test(c.inputConsole, c.outputConsole);
    // The key is there from the start, so finding it at the end shows that the stop neither waited
    // nor emptied the queue.
    test.keyboard.type("k");
    EXPECT_EQ(test.run([] { fatalStop(ErrorCode::InputPastEndOfFile); }), 255);
    EXPECT_EQ(test.keysLeft(), 1u);
    // The text goes to the screen or to the stream according to the case, so both are searched
    // together.
    const std::string all = testing::screenText(test.screen()) + test.streams.output;
    EXPECT_EQ(all.find("Hit any key"), std::string::npos);
  }
}

TEST(StopSequence, ReportGoesToRedirectedOutputNotTheScreen) {
  TestMachine test(true, false);
  test.run([] { fatalStop(ErrorCode::Overflow); });
  EXPECT_EQ(row(test, 1), "");
  EXPECT_NE(test.streams.output.find("Overflow in module QUORVATH"), std::string::npos);
}

TEST(StopSequence, ClosesAnOpenRecordFileWritingOutItsBuffer) {
  for (bool fatal : {false, true}) {
    SCOPED_TRACE(fatal ? "fatal stop" : "normal stop");
    TestMachine test(false, false);
    test.files.files["MonStat.DAT"] = "an old, longer line\r\n";
    test.run([&] {
      test.machine.recordFile.openRecordFile("MonStat.DAT");
      const double values[] = {1, 2};
      // Two short values stay in the buffer, so the new content can reach the file only through
      // the close that the stop makes.
      test.machine.recordFile.writeRecord(values);
      // fatalStop does not return, so the normal stop below is reached only in the other round.
      if (fatal) fatalStop(ErrorCode::Overflow);
      stopProgram();
    });
    EXPECT_FALSE(test.machine.recordFile.isOpen());
    EXPECT_EQ(test.files.openHandles(), 0u);
    EXPECT_EQ(test.files.files["MonStat.DAT"], "1,2\r\n");
  }
}

TEST(StopSequence, AFailingCloseDuringTheStopIsNotReportedTwice) {
  TestMachine test(false, false);
  test.files.failAt(testing::FileOperation::Write, 1, ErrorCode::DiskFull);
  const int status = test.run([&] {
    test.machine.recordFile.openRecordFile("MonStat.DAT");
    fatalStop(ErrorCode::Overflow);
  });
  EXPECT_EQ(status, 255);
  const std::string& out = test.streams.output;
  // A backward search that begins at position 0 can match only there, so this asks whether the
  // output starts with the report.
  EXPECT_EQ(out.rfind("\r\nOverflow in module QUORVATH", 0), 0u) << out;
  EXPECT_EQ(out.find("Disk full"), std::string::npos) << out;
}

// Each half of the address in four upper-case hexadecimal digits, leading zeros kept: checked
// against the C library's own formatting for places of many shapes.
TEST(StopSequence, TheReportsAddressIsItsPlaceInHexadecimal) {
  // The numbers range from those that need padding to those that fill the field: 9 is 0009, and
  // 65535 is FFFF, the largest that four digits hold.
  for (const unsigned line : {1U, 9U, 77U, 4096U, 40000U, 65535U}) {
    SCOPED_TRACE(line);
    const SourceLocation where = SourceLocation::current("console/record_file.cpp", line);
    const Place place = placeOf(where);
    // Four digits, a colon, four digits and the closing zero character make ten.
    std::array<char, 10> want{};
    std::snprintf(want.data(), want.size(), "%04X:%04X", place.segment, place.offset);
    TestMachine test(false, false);
    EXPECT_EQ(test.run([&] { fatalStop(ErrorCode::DiskFull, where); }), 255);
    EXPECT_NE(test.streams.output.find(std::string(" at address ") + want.data()),
              std::string::npos)
        << test.streams.output;
  }
}

// The body throws a plain standard exception, not a stop; the run turns it into a fatal report
// with status 255.
TEST(StopSequence, OutOfMemoryBecomesItsReport) {
  TestMachine test(false, false);
  EXPECT_EQ(test.run([] { throw std::bad_alloc(); }), 255);
  EXPECT_EQ(test.streams.output.rfind("\r\nOut of memory in module QUORVATH at address ", 0), 0u);
}

TEST(StopSequence, GivesTheScreenBackWithoutTheKeyLine) {
  TestMachine test;
  test.run([&] {
    // Both settings differ from what the program must leave behind, so the stop has to undo each
    // of them.
    test.machine.console.screen().setKeyLineShown(true);
    test.machine.console.screen().setCursorVisible(false);
    stopProgram();
  });
  EXPECT_TRUE(test.screen().cursorVisible);
  EXPECT_EQ(row(test, 25), "");
}

}  // namespace
}  // namespace quorvath::console
