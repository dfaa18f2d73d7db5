// The keyboard of a redirected standard input on real pipes and files, and what counts as the
// console.

#include "windows/redirected_keyboard.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "windows/standard_streams.h"
#include "windows/steady_clock.h"

namespace quorvath::windows {
namespace {

using console::Key;
using namespace std::chrono_literals;

// The expected keys, one for each byte of the text, so line ends are written here as the \r they
// must become.
std::vector<Key> keysOf(std::string_view text) {
  std::vector<Key> keys;
  for (const char c : text) keys.push_back(Key::character(static_cast<std::uint8_t>(c)));
  return keys;
}

// Takes keys one by one, as line input does, until the input has ended.
std::vector<Key> takeToTheEnd(console::Keyboard& keyboard) {
  std::deque<Key> queue;
  std::vector<Key> taken;
  for (;;) {
    keyboard.takeArrivedKeys(queue);
    if (queue.empty()) {
      // Asked only once the queue is empty, so keys that arrived together with the end are still
      // returned. The wait has no deadline: a test must end its input first, or this blocks for
      // good.
      if (keyboard.ended() || !keyboard.waitForKey(std::nullopt)) return taken;
      continue;
    }
    taken.push_back(queue.front());
    queue.pop_front();
  }
}

class Pipe {
 public:
  // EXPECT, because googletest's ASSERT macros return from the function and cannot be used in a
  // constructor.
  Pipe() { EXPECT_TRUE(CreatePipe(&reader_, &writer_, nullptr, 0)); }
  ~Pipe() {
    endInput();
    CloseHandle(reader_);
  }
  // A copy would close the same two handles a second time.
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;

  HANDLE reader() const { return reader_; }
  void type(std::string_view bytes) {
    DWORD written = 0;
    ASSERT_TRUE(
        WriteFile(writer_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
    ASSERT_EQ(written, bytes.size());
  }
  // Closing the only write handle is what the reader sees as the end of input. Clearing it makes a
  // second call harmless, as when the destructor follows a test that has already ended the input.
  void endInput() {
    if (writer_) CloseHandle(writer_);
    writer_ = nullptr;
  }

 private:
  HANDLE reader_ = nullptr;
  HANDLE writer_ = nullptr;
};

class RedirectedKeyboardTest : public ::testing::Test {
 protected:
  SteadyClock clock_;
  CtrlEvents signals_{nullptr};
};

// CR LF, a lone LF and a lone CR each count as one line end, so \r\n\r gives two. The bytes
// written before the writer closed stay readable.
TEST_F(RedirectedKeyboardTest, EveryLineEndOfAPipeIsOneCarriageReturn) {
  Pipe pipe;
  pipe.type("12\r\n3\n4\r\n\r5");
  pipe.endInput();
  RedirectedKeyboard keyboard(pipe.reader(), clock_, signals_);
  EXPECT_EQ(takeToTheEnd(keyboard), keysOf("12\r3\r4\r\r5"));
  EXPECT_TRUE(keyboard.ended());
}

TEST_F(RedirectedKeyboardTest, AFileIsReadToItsEnd) {
  // Binary mode keeps the bytes as written; text mode would turn each \n into \r\n. The braces
  // close the stream before the file is opened below, where sharing allows readers only.
  const auto path = std::filesystem::temp_directory_path() / "quorvath_redirected_input.txt";
  { std::ofstream(path, std::ios::binary) << "1\r6\r\nN\n"; }
  HANDLE file = CreateFileW(path.wstring().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  {
    RedirectedKeyboard keyboard(file, clock_, signals_);
    EXPECT_EQ(takeToTheEnd(keyboard), keysOf("1\r6\rN\r"));
    EXPECT_TRUE(keyboard.ended());
  }
  CloseHandle(file);
  std::filesystem::remove(path);
}

TEST_F(RedirectedKeyboardTest, AWaitOnAnEmptyPipeEndsAtItsDeadlineAndABytesEndsTheNext) {
  Pipe pipe;
  RedirectedKeyboard keyboard(pipe.reader(), clock_, signals_);
  std::deque<Key> queue;
  keyboard.takeArrivedKeys(queue);
  EXPECT_TRUE(queue.empty());
  // Running into the deadline gives false without marking the input as ended, so the same keyboard
  // can go on to receive the 7.
  EXPECT_FALSE(keyboard.waitForKey(clock_.now() + 20ms));
  EXPECT_FALSE(keyboard.ended());
  pipe.type("7");
  EXPECT_TRUE(keyboard.waitForKey(std::nullopt));
  keyboard.takeArrivedKeys(queue);
  EXPECT_EQ(std::vector<Key>(queue.begin(), queue.end()), keysOf("7"));
}

TEST_F(RedirectedKeyboardTest, TheEndOfAPipeEndsAWait) {
  Pipe pipe;
  RedirectedKeyboard keyboard(pipe.reader(), clock_, signals_);
  std::deque<Key> queue;
  keyboard.takeArrivedKeys(queue);
  pipe.endInput();
  // The end counts as an arrival: the wait gives true although no key follows, and the caller
  // learns the reason from ended().
  EXPECT_TRUE(keyboard.waitForKey(std::nullopt));
  keyboard.takeArrivedKeys(queue);
  EXPECT_TRUE(queue.empty());
  EXPECT_TRUE(keyboard.ended());
}

TEST(StandardStreamsTest, PipesFilesAndNulAreNoConsole) {
  Pipe pipe;
  EXPECT_FALSE(isConsole(pipe.reader()));
  EXPECT_FALSE(isConsole(nullptr));
  // NUL is a character device, as a console is, so a test of the file type alone would take it for
  // one.
  HANDLE nul = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(nul, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(isConsole(nul));
  CloseHandle(nul);
}

}  // namespace
}  // namespace quorvath::windows
