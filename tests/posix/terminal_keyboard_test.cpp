// The keyboard over a real pseudo-terminal in this process: bytes written to the master arrive
// at the keyboard on the slave, in whatever pieces.

#include "posix/terminal_keyboard.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <string_view>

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

  int master_ = -1;
  int slave_ = -1;
  int events_[2] = {-1, -1};
  int eventsSeen_ = 0;
  SteadyClock clock_;
  std::optional<TerminalKeyboard> keyboard_;
};

TEST_F(TerminalKeyboardTest, KeysArriveInTheOrderTyped) {
  TerminalKeyboard& keys = keyboard();
  type("a\x1b[D\xc3\xa9\r");
  EXPECT_EQ(keys.takeKey(), Key::character('a'));
  EXPECT_EQ(keys.takeKey(), Key::extended(ExtendedKey::Left));
  EXPECT_EQ(keys.takeKey(), Key::character(0x82));
  EXPECT_EQ(keys.takeKey(), Key::character(13));
}

TEST_F(TerminalKeyboardTest, ASequenceSplitAcrossReadsIsOneKey) {
  TerminalKeyboard& keys = keyboard();
  type("\x1b[1;");
  EXPECT_FALSE(keys.keyWaiting());  // read, but not yet a key
  type("5D");
  EXPECT_EQ(keys.takeKey(), Key::extended(ExtendedKey::CtrlLeft));
  EXPECT_FALSE(keys.keyWaiting());
}

TEST_F(TerminalKeyboardTest, ALoneEscIsAKeyOnceTheTerminalIsQuiet) {
  TerminalKeyboard& keys = keyboard();
  type("\x1b");
  EXPECT_EQ(keys.takeKey(), Key::character(27));
  type("x");
  EXPECT_EQ(keys.takeKey(), Key::character('x'));
}

TEST_F(TerminalKeyboardTest, WaitingForANewKeyIgnoresKeysAlreadyQueued) {
  TerminalKeyboard& keys = keyboard();
  type("a");
  ASSERT_TRUE(keys.keyWaiting());
  EXPECT_FALSE(keys.waitForNewKey(clock_.now() + 20ms));
  type("b");
  EXPECT_TRUE(keys.waitForNewKey(std::nullopt));
  EXPECT_EQ(keys.takeKey(), Key::character('a'));  // both stay queued
  EXPECT_EQ(keys.takeKey(), Key::character('b'));
}

TEST_F(TerminalKeyboardTest, AnInterruptIsCtrlCBehindTheKeysTyped) {
  TerminalKeyboard& keys = keyboard();
  type("1");
  ASSERT_TRUE(keys.keyWaiting());
  signalNews('I');
  EXPECT_TRUE(keys.waitForNewKey(std::nullopt));
  EXPECT_EQ(keys.takeKey(), Key::character('1'));
  EXPECT_EQ(keys.takeKey(), Key::character(3));
}

TEST_F(TerminalKeyboardTest, SignalNewsIsHandledWhileWaiting) {
  TerminalKeyboard& keys = keyboard();
  signalNews('W');
  EXPECT_FALSE(keys.waitForNewKey(clock_.now() + 20ms));
  EXPECT_EQ(eventsSeen_, 1);
}

TEST_F(TerminalKeyboardTest, ConsoleKeysAreTakenFromAnywhereInTheQueue) {
  DecoderOptions console;
  console.linuxConsole = true;
  TerminalKeyboard& keys = keyboard(console);
  type("ab\x1b[Pc");
  EXPECT_EQ(keys.takeConsoleKey(), Key::extended(ExtendedKey::Pause));
  EXPECT_EQ(keys.takeConsoleKey(), std::nullopt);
  EXPECT_EQ(keys.takeKey(), Key::character('a'));
  EXPECT_EQ(keys.takeKey(), Key::character('b'));
  EXPECT_EQ(keys.takeKey(), Key::character('c'));
}

TEST_F(TerminalKeyboardTest, APauseHoldEndsWithTheKeyPressedAfterIt) {
  DecoderOptions console;
  console.linuxConsole = true;
  TerminalKeyboard& keys = keyboard(console);
  type("a\x1b[P");
  EXPECT_EQ(keys.takeConsoleKey(), Key::extended(ExtendedKey::Pause));
  type("bc");
  EXPECT_TRUE(keys.swallowKeyAfterPause());
  EXPECT_EQ(keys.takeKey(), Key::character('a'));
  EXPECT_EQ(keys.takeKey(), Key::character('c'));
}

TEST_F(TerminalKeyboardTest, DiscardEmptiesTheQueue) {
  TerminalKeyboard& keys = keyboard();
  type("abc");
  keys.discardKeys();
  EXPECT_FALSE(keys.keyWaiting());
  type("d");
  EXPECT_EQ(keys.takeKey(), Key::character('d'));
}

TEST_F(TerminalKeyboardTest, DiscardTakesKeysTypedRightAfterALook) {
  TerminalKeyboard& keys = keyboard();
  EXPECT_FALSE(keys.keyWaiting());  // the terminal looked at, and found empty
  type("x");
  keys.discardKeys();
  type("d");
  EXPECT_EQ(keys.takeKey(), Key::character('d'));
}

TEST_F(TerminalKeyboardTest, BackspaceFollowsTheTerminalsEraseByte) {
  DecoderOptions options;
  options.eraseByte = 0x08;
  TerminalKeyboard& keys = keyboard(options);
  type("\x08\x7f");
  EXPECT_EQ(keys.takeKey(), Key::character(8));
  EXPECT_EQ(keys.takeKey(), Key::character(127));
}

TEST_F(TerminalKeyboardTest, AHangupEndsTheKeys) {
  TerminalKeyboard& keys = keyboard();
  type("z\x1b[");
  ASSERT_TRUE(keys.keyWaiting());
  ::close(master_);
  master_ = -1;
  EXPECT_EQ(keys.takeKey(), Key::character('z'));
  // What had begun is decided at once, and no further key can come.
  EXPECT_EQ(keys.takeKey(), Key::extended(ExtendedKey::Other));
  EXPECT_EQ(keys.takeKey(), std::nullopt);
  EXPECT_FALSE(keys.waitForNewKey(std::nullopt));
}

}  // namespace
}  // namespace quorvath::posix
