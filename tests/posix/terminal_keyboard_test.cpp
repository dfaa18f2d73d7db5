// The keyboard over a real pseudo-terminal in this process: bytes written to the master arrive
// at the keyboard on the slave, in whatever pieces. What becomes of the keys after they have
// arrived is the console's key queue, tested on its own.

#include "posix/terminal_keyboard.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <deque>
#include <string_view>
#include <vector>

#include "posix/steady_clock.h"

namespace quorvath::posix {
namespace {

using terminal::DecoderOptions;

using console::ExtendedKey;
using console::Key;
using namespace std::chrono_literals;

class TerminalKeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
    termios raw{};
    ::tcgetattr(slave_, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(slave_, TCSANOW, &raw);
    ASSERT_EQ(::pipe2(events_, O_CLOEXEC | O_NONBLOCK), 0);
  }
  void TearDown() override {
    for (int fd : {master_, slave_, events_[0], events_[1]}) {
      if (fd >= 0) ::close(fd);
    }
  }

  TerminalKeyboard& keyboard(DecoderOptions options = {}) {
    keyboard_.emplace(slave_, clock_, options, events_[0], [this] {
      char byte = 0;
      while (::read(events_[0], &byte, 1) == 1) {
        ++eventsSeen_;
        if (byte == 'I') keyboard_->queueInterrupt();
      }
    });
    return *keyboard_;
  }

  void type(std::string_view bytes) {
    ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void signalNews(char byte) { ASSERT_EQ(::write(events_[1], &byte, 1), 1); }

  // The keys that have arrived, taken without waiting.
  std::vector<Key> arrived() {
    std::deque<Key> queue;
    keyboard_->takeArrivedKeys(queue);
    return {queue.begin(), queue.end()};
  }
  // Waits for keys as they come, until there are `count` (or no more can come).
  std::vector<Key> waitForKeys(std::size_t count) {
    std::deque<Key> queue;
    while (queue.size() < count && keyboard_->waitForKey(std::nullopt)) {
      keyboard_->takeArrivedKeys(queue);
    }
    return {queue.begin(), queue.end()};
  }

  int master_ = -1;
  int slave_ = -1;
  int events_[2] = {-1, -1};
  int eventsSeen_ = 0;
  SteadyClock clock_;
  std::optional<TerminalKeyboard> keyboard_;
};

TEST_F(TerminalKeyboardTest, KeysArriveInTheOrderTyped) {
  keyboard();
  type("a\x1b[D\xc3\xa9\r");
  EXPECT_EQ(waitForKeys(4), (std::vector<Key>{Key::character('a'), Key::extended(ExtendedKey::Left),
                                              Key::character(0x82), Key::character(13)}));
}

TEST_F(TerminalKeyboardTest, ASequenceSplitAcrossReadsIsOneKey) {
  keyboard();
  type("\x1b[1;");
  EXPECT_TRUE(arrived().empty());  // read, but not yet a key
  type("5D");
  EXPECT_EQ(waitForKeys(1), std::vector<Key>{Key::extended(ExtendedKey::CtrlLeft)});
  EXPECT_TRUE(arrived().empty());
}

TEST_F(TerminalKeyboardTest, ALoneEscIsAKeyOnceTheTerminalIsQuiet) {
  keyboard();
  type("\x1b");
  EXPECT_EQ(waitForKeys(1), std::vector<Key>{Key::character(27)});
  type("x");
  EXPECT_EQ(waitForKeys(1), std::vector<Key>{Key::character('x')});
}

TEST_F(TerminalKeyboardTest, AWaitEndsForAKeyNotDeliveredYetAndOnlyForSuch) {
  TerminalKeyboard& keys = keyboard();
  type("a");
  ASSERT_TRUE(keys.waitForKey(std::nullopt));
  EXPECT_TRUE(keys.waitForKey(clock_.now() + 20ms)) << "still there to be taken";
  EXPECT_EQ(arrived(), std::vector<Key>{Key::character('a')});
  EXPECT_FALSE(keys.waitForKey(clock_.now() + 20ms)) << "a key delivered is no news";
  type("b");
  EXPECT_TRUE(keys.waitForKey(std::nullopt));
  EXPECT_EQ(arrived(), std::vector<Key>{Key::character('b')});
}

TEST_F(TerminalKeyboardTest, AnInterruptIsCtrlCBehindTheKeysTyped) {
  TerminalKeyboard& keys = keyboard();
  type("1");
  ASSERT_TRUE(keys.waitForKey(std::nullopt));  // read, not delivered
  signalNews('I');
  EXPECT_TRUE(keys.waitForKey(clock_.now()));
  EXPECT_EQ(arrived(), (std::vector<Key>{Key::character('1'), Key::character(3)}));
}

TEST_F(TerminalKeyboardTest, SignalNewsIsHandledWhileWaiting) {
  TerminalKeyboard& keys = keyboard();
  signalNews('W');
  EXPECT_FALSE(keys.waitForKey(clock_.now() + 20ms));
  EXPECT_EQ(eventsSeen_, 1);
}

// Right after a look that found the terminal empty, the next take spares itself the look; a
// wait whose deadline has passed never does, so that a discard finds what was typed meanwhile.
TEST_F(TerminalKeyboardTest, APassedDeadlineLooksAfreshRightAfterALook) {
  TerminalKeyboard& keys = keyboard();
  EXPECT_TRUE(arrived().empty());  // the terminal looked at, and found empty
  type("x");
  EXPECT_TRUE(keys.waitForKey(clock_.now()));
  EXPECT_EQ(arrived(), std::vector<Key>{Key::character('x')});
  EXPECT_FALSE(keys.waitForKey(clock_.now() - 1s)) << "only looks, never waits";
}

TEST_F(TerminalKeyboardTest, BackspaceFollowsTheTerminalsEraseByte) {
  DecoderOptions options;
  options.eraseByte = 0x08;
  keyboard(options);
  type("\x08\x7f");
  EXPECT_EQ(waitForKeys(2), (std::vector<Key>{Key::character(8), Key::character(127)}));
}

TEST_F(TerminalKeyboardTest, AHangupEndsTheKeys) {
  TerminalKeyboard& keys = keyboard();
  type("z\x1b[");
  ASSERT_EQ(waitForKeys(1), std::vector<Key>{Key::character('z')});
  EXPECT_FALSE(keys.ended());
  ::close(master_);
  master_ = -1;
  // What had begun is decided at once, and no further key can come.
  EXPECT_EQ(waitForKeys(2), std::vector<Key>{Key::extended(ExtendedKey::Other)});
  EXPECT_TRUE(keys.ended());
  EXPECT_FALSE(keys.waitForKey(std::nullopt));
  EXPECT_TRUE(arrived().empty());
}

}  // namespace
}  // namespace quorvath::posix
