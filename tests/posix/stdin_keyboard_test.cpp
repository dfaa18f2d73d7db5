// The keyboard of a redirected standard input, with a pipe put in place of standard input in
// this process and real SIGINTs.

#include "posix/stdin_keyboard.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <deque>
#include <string_view>
#include <vector>

#include "posix/steady_clock.h"

namespace quorvath::posix {
namespace {

using console::Key;
using namespace std::chrono_literals;

const Key ctrlC = Key::character(3);

class StdinKeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Kept so that TearDown can put the real standard input back.
    savedInput_ = ::dup(STDIN_FILENO);
    ASSERT_GE(savedInput_, 0);
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    // From here descriptor 0 is the pipe's read end; the spare read descriptor is closed next.
    ASSERT_EQ(::dup2(ends[0], STDIN_FILENO), STDIN_FILENO);
    ::close(ends[0]);
    writer_ = ends[1];
    // Built only now, so that the keyboard meets the pipe and not the real standard input.
    keyboard_.emplace(clock_);
  }
  void TearDown() override {
    // The keyboard goes first, while descriptor 0 is still the pipe it was built on.
    keyboard_.reset();
    endInput();
    ::dup2(savedInput_, STDIN_FILENO);
    ::close(savedInput_);
  }

  void type(std::string_view bytes) {
    ASSERT_EQ(::write(writer_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // Closing the sole write end gives the reader its end of file. The -1 lets TearDown call this
  // again after a test already has.
  void endInput() {
    if (writer_ >= 0) ::close(writer_);
    writer_ = -1;
  }
  // The keys handed over into the queue.
  std::vector<Key> take() {
    // The queue is copied, not emptied: keys from an earlier take show up again until the test
    // clears it.
    keyboard_->takeArrivedKeys(queue_);
    return {queue_.begin(), queue_.end()};
  }
  // Takes keys one by one, as line input does, until the input has ended.
  std::vector<Key> takeToTheEnd() {
    std::vector<Key> taken;
    for (;;) {
      keyboard_->takeArrivedKeys(queue_);
      if (queue_.empty()) {
        // A wait without a deadline cannot time out, so false from it also counts as the end. True
        // with nothing queued just goes round again.
        if (keyboard_->ended() || !keyboard_->waitForKey(std::nullopt)) return taken;
        continue;
      }
      taken.push_back(queue_.front());
      queue_.pop_front();
    }
  }

  SteadyClock clock_;
  std::optional<StdinKeyboard> keyboard_;
  std::deque<Key> queue_;
  int savedInput_ = -1;
  int writer_ = -1;
};

std::vector<Key> characters(std::string_view text) {
  std::vector<Key> keys;
  for (char c : text) keys.push_back(Key::character(static_cast<std::uint8_t>(c)));
  return keys;
}

TEST_F(StdinKeyboardTest, EveryLineEndIsOneCarriageReturn) {
  // \r\n, a lone \n and a lone \r each give one \r, while \n\n is two line ends and gives two.
  type("a\r\nb\nc\rd\n\ne");
  endInput();
  EXPECT_EQ(takeToTheEnd(), characters("a\rb\rc\rd\r\re"));
  EXPECT_TRUE(keyboard_->ended());
}

TEST_F(StdinKeyboardTest, BytesAreHandedOverOneAtATimeAsTheQueueRunsEmpty) {
  type("xy");
  EXPECT_EQ(take(), characters("x"));
  // The x still in the queue holds y back, so this take adds nothing; y comes only after the
  // clear.
  EXPECT_EQ(take(), characters("x"));
  queue_.clear();
  EXPECT_EQ(take(), characters("y"));
}

// The bytes were there before the wait began: they are no key pressed during it.
TEST_F(StdinKeyboardTest, AWaitOverBytesStillWaitingRunsToItsDeadline) {
  type("xy");
  ASSERT_EQ(take(), characters("x"));
  EXPECT_FALSE(keyboard_->waitForKey(clock_.now() + 20ms));
}

TEST_F(StdinKeyboardTest, AWaitOnARunDryQueueEndsWhenInputComes) {
  // This take finds the pipe empty, so unlike in the test before, input that comes later does end
  // a wait.
  EXPECT_TRUE(take().empty());
  EXPECT_FALSE(keyboard_->waitForKey(clock_.now() + 20ms));
  EXPECT_FALSE(keyboard_->ended()) << "the pipe is still open";
  type("z");
  EXPECT_TRUE(keyboard_->waitForKey(std::nullopt));
  EXPECT_EQ(take(), characters("z"));
}

TEST_F(StdinKeyboardTest, AnInterruptIsCtrlCAheadOfTheBytesStillWaiting) {
  type("xy");
  ASSERT_EQ(take(), characters("x"));
  // SIGINT would end the process by default, so this must be raised while the keyboard exists.
  ASSERT_EQ(::raise(SIGINT), 0);
  EXPECT_TRUE(keyboard_->waitForKey(std::nullopt));
  // The interrupt goes behind x, which was already handed over, but ahead of y, which is still in
  // the pipe and must not be lost.
  EXPECT_EQ(take(), (std::vector<Key>{Key::character('x'), ctrlC}));
  queue_.clear();
  endInput();
  EXPECT_EQ(takeToTheEnd(), characters("y"));
}

TEST_F(StdinKeyboardTest, AtTheEndATakeGivesNothingButAWaitStillSeesAnInterrupt) {
  endInput();
  EXPECT_TRUE(take().empty());
  EXPECT_TRUE(keyboard_->ended());
  EXPECT_FALSE(keyboard_->waitForKey(clock_.now() + 20ms));
  ASSERT_EQ(::raise(SIGINT), 0);
  // ended() goes back from true to false while an interrupt is pending, and is true again once
  // that has been taken.
  EXPECT_FALSE(keyboard_->ended()) << "the interrupt is still to be taken";
  EXPECT_TRUE(keyboard_->waitForKey(std::nullopt));
  EXPECT_EQ(take(), std::vector<Key>{ctrlC});
  EXPECT_TRUE(keyboard_->ended());
}

}  // namespace
}  // namespace quorvath::posix
