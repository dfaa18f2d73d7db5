/*
 * Runs BrowserFileSystem over a store kept in memory and checks what programs and the store each
 * see of a file. Opening gives a handle, truncating and writing go through that handle, and the
 * store receives the whole file when it is closed. The tests compare the stored bytes and the log
 * of closes.
 */
#include "web/browser_files.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace quorvath::web {
namespace {

using console::ErrorCode;
using console::OpenOutcome;

// The page's record store as the program sees it: files as last closed, and every close.
class FakeStore : public FileStore {
 public:
  // A missing file is nullopt, which keeps it apart from a file that exists and is empty.
  std::optional<std::string> read(std::string_view name) override {
    const auto file = files.find(std::string(name));
    if (file == files.end()) return std::nullopt;
    return file->second;
  }
  // The bytes replace the stored file whole. The name is logged at each close, repeats included,
  // so tests can tell when and how often the store was called.
  void closed(std::string_view name, std::string_view bytes) override {
    files[std::string(name)] = std::string(bytes);
    closes.emplace_back(name);
  }
  std::map<std::string, std::string> files;
  std::vector<std::string> closes;
};

// The span covers the text without a terminating zero and owns nothing, so the text must outlive
// it; the literals passed here do.
std::span<const char> bytesOf(std::string_view text) {
  return {text.data(), text.size()};
}

TEST(BrowserFiles, ANewFileIsCreatedOpenedAndHandedToTheStoreWholeAtItsClose) {
  FakeStore store;
  BrowserFileSystem files(store);
  EXPECT_EQ(files.openExisting("MonStat.DAT").outcome, OpenOutcome::Missing);
  EXPECT_EQ(files.create("MonStat.DAT"), ErrorCode::None);
  EXPECT_TRUE(store.closes.empty()) << "the store hears of a file when it is closed";
  const console::OpenResult opened = files.openExisting("MonStat.DAT");
  ASSERT_EQ(opened.outcome, OpenOutcome::Opened);
  EXPECT_EQ(files.truncate(opened.handle), ErrorCode::None);
  EXPECT_EQ(files.write(opened.handle, bytesOf("6,9,3,")), ErrorCode::None);
  EXPECT_EQ(files.write(opened.handle, bytesOf("5,10,7,0,4\r\n")), ErrorCode::None);
  EXPECT_TRUE(store.closes.empty());
  EXPECT_EQ(files.close(opened.handle), ErrorCode::None);
  EXPECT_EQ(store.closes, std::vector<std::string>{"MonStat.DAT"});
  EXPECT_EQ(store.files["MonStat.DAT"], "6,9,3,5,10,7,0,4\r\n");
}

// A kept file opened again, as a disk's: written from its start, and cut only when truncated.
TEST(BrowserFiles, AKeptFileIsWrittenFromItsStart) {
  struct Case {
    const char* name;
    bool truncated;
    const char* after;
  };
  // The six bytes of "12,4\r\n" cover "12,4,1" of the kept file. Without a cut, the remaining
  // "0,9,8,5\r\n" stays behind them.
  for (const Case& c : {Case{"cut, then written", true, "12,4\r\n"},
                        Case{"written over, not cut", false, "12,4\r\n0,9,8,5\r\n"}}) {
    SCOPED_TRACE(c.name);
    FakeStore store;
    store.files["MonStat2.DAT"] = "12,4,10,9,8,5\r\n";
    BrowserFileSystem files(store);
    const console::OpenResult opened = files.openExisting("MonStat2.DAT");
    ASSERT_EQ(opened.outcome, OpenOutcome::Opened);
    if (c.truncated) {
      EXPECT_EQ(files.truncate(opened.handle), ErrorCode::None);
    }
    EXPECT_EQ(files.write(opened.handle, bytesOf("12,4\r\n")), ErrorCode::None);
    EXPECT_EQ(files.close(opened.handle), ErrorCode::None);
    EXPECT_EQ(store.files["MonStat2.DAT"], c.after);
  }
}

TEST(BrowserFiles, AHandleNotOpenIsAFaultOfTheDevice) {
  FakeStore store;
  BrowserFileSystem files(store);
  // Nothing has been opened, so 7 is no open handle. Each call must report the error, and the
  // failed close must not reach the store.
  EXPECT_EQ(files.write(7, bytesOf("x")), ErrorCode::DeviceIoError);
  EXPECT_EQ(files.truncate(7), ErrorCode::DeviceIoError);
  EXPECT_EQ(files.close(7), ErrorCode::DeviceIoError);
  EXPECT_TRUE(store.closes.empty());
}

}  // namespace
}  // namespace quorvath::web
