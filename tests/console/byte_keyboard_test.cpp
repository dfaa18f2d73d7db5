// The rules every host's redirected input follows, over scripted reads, interrupts and waits:
// line ends, one byte handed over whenever the queue has run empty, interrupts ahead of the
// bytes, and which waits watch the input.

#include "console/byte_keyboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvath::console {
namespace {

// Bytes that are there to read in the chunks given, then the end; interrupts raised by hand; a
// wait that records whether it watched the input and what it was told.
class ScriptedBytes : public ByteKeyboard {
 public:
  std::deque<std::string> chunks;
  bool endAfterChunks = true;
  int pendingInterrupts = 0;
  std::vector<bool> waitsWatchingInput;
  bool waitAnswer = false;

 private:
  ReadResult readReady(std::span<char> into) override {
    if (chunks.empty()) return {0, endAfterChunks};
    const std::string chunk = chunks.front();
    chunks.pop_front();
    std::copy(chunk.begin(), chunk.end(), into.begin());
    return {chunk.size(), false};
  }
  int takeInterrupts() override { return std::exchange(pendingInterrupts, 0); }
  bool waitForInterruptOrInput(bool watchInput, std::optional<Instant>) override {
    waitsWatchingInput.push_back(watchInput);
    return waitAnswer;
  }
};

const Key ctrlC = Key::character(3);

std::vector<Key> keysOf(std::string_view text) {
  std::vector<Key> keys;
  for (const char c : text) keys.push_back(Key::character(static_cast<std::uint8_t>(c)));
  return keys;
}

// Takes keys one by one, as line input does, until the input has ended.
std::vector<Key> takeToTheEnd(ByteKeyboard& keyboard) {
  std::deque<Key> queue;
  std::vector<Key> taken;
  for (;;) {
    keyboard.takeArrivedKeys(queue);
    if (queue.empty()) return taken;
    taken.push_back(queue.front());
    queue.pop_front();
  }
}

TEST(ByteKeyboard, EveryLineEndIsOneCarriageReturn) {
  struct Case {
    std::string name;
    std::vector<std::string> chunks;
    std::string keys;
  };
  const std::vector<Case> cases = {
      {"CR", {"1\r2\r"}, "1\r2\r"},
      {"LF", {"1\n2\n"}, "1\r2\r"},
      {"CR LF", {"1\r\n2\r\n"}, "1\r2\r"},
      {"CR LF split between reads", {"1\r", "\n2"}, "1\r2"},
      {"LF CR is two line ends", {"1\n\r2"}, "1\r\r2"},
      {"an empty line between", {"1\r\n\r\n2"}, "1\r\r2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedBytes keyboard;
    keyboard.chunks.assign(c.chunks.begin(), c.chunks.end());
    EXPECT_EQ(takeToTheEnd(keyboard), keysOf(c.keys));
    EXPECT_TRUE(keyboard.ended());
  }
}

TEST(ByteKeyboard, OneByteIsHandedOverWhenTheQueueIsEmptyAndNoneWhileItHoldsOne) {
  ScriptedBytes keyboard;
  keyboard.chunks = {"ab"};
  std::deque<Key> queue;
  keyboard.takeArrivedKeys(queue);
  keyboard.takeArrivedKeys(queue);
  EXPECT_EQ(std::vector<Key>(queue.begin(), queue.end()), keysOf("a"));
  queue.clear();
  keyboard.takeArrivedKeys(queue);
  EXPECT_EQ(std::vector<Key>(queue.begin(), queue.end()), keysOf("b"));
  EXPECT_FALSE(keyboard.ended());
}

TEST(ByteKeyboard, AnInterruptComesAsCtrlCAheadOfTheBytesStillWaiting) {
  ScriptedBytes keyboard;
  keyboard.chunks = {"12"};
  std::deque<Key> queue;
  keyboard.takeArrivedKeys(queue);
  keyboard.pendingInterrupts = 2;
  keyboard.takeArrivedKeys(queue);
  EXPECT_EQ(std::vector<Key>(queue.begin(), queue.end()),
            (std::vector<Key>{Key::character('1'), ctrlC, ctrlC}));
}

TEST(ByteKeyboard, OnlyAWaitOnARunDryQueueWatchesTheInput) {
  ScriptedBytes keyboard;
  keyboard.chunks = {"1"};
  keyboard.endAfterChunks = false;
  std::deque<Key> queue;
  keyboard.takeArrivedKeys(queue);  // hands over the 1
  EXPECT_FALSE(keyboard.waitForKey(std::nullopt));
  queue.clear();
  keyboard.takeArrivedKeys(queue);  // nothing ready: the queue ran dry
  EXPECT_TRUE(queue.empty());
  keyboard.waitAnswer = true;
  EXPECT_TRUE(keyboard.waitForKey(std::nullopt));
  EXPECT_EQ(keyboard.waitsWatchingInput, (std::vector<bool>{false, true}));
}

TEST(ByteKeyboard, AWaitEndsAtOnceForAnInterruptAndAtTheEndStillSeesOne) {
  ScriptedBytes keyboard;
  std::deque<Key> queue;
  keyboard.takeArrivedKeys(queue);
  EXPECT_TRUE(keyboard.ended());
  EXPECT_FALSE(keyboard.waitForKey(std::nullopt));
  EXPECT_EQ(keyboard.waitsWatchingInput, std::vector<bool>{false});
  keyboard.pendingInterrupts = 1;
  EXPECT_TRUE(keyboard.waitForKey(std::nullopt));
  EXPECT_FALSE(keyboard.ended());
  keyboard.takeArrivedKeys(queue);
  EXPECT_EQ(std::vector<Key>(queue.begin(), queue.end()), std::vector<Key>{ctrlC});
  EXPECT_TRUE(keyboard.ended());
}

}  // namespace
}  // namespace quorvath::console
