// The keyboard over a real console input buffer, fed with WriteConsoleInputW.

#include "windows/console_keyboard.h"

#include <deque>
#include <vector>

#include "console_test_handles.h"
#include "windows/steady_clock.h"

namespace quorvath::windows {
namespace {

using console::ExtendedKey;
using console::Key;
using namespace std::chrono_literals;

// Builds one key event. The state defaults to no modifiers and the repeat count to 1; a character
// of 0 stands for a key that types nothing, such as an arrow.
INPUT_RECORD keyRecord(bool down, WORD virtualKey, WCHAR character, DWORD state = 0,
                       WORD repeat = 1) {
  INPUT_RECORD record{};
  record.EventType = KEY_EVENT;
  record.Event.KeyEvent.bKeyDown = down ? TRUE : FALSE;
  record.Event.KeyEvent.wVirtualKeyCode = virtualKey;
  record.Event.KeyEvent.uChar.UnicodeChar = character;
  record.Event.KeyEvent.dwControlKeyState = state;
  record.Event.KeyEvent.wRepeatCount = repeat;
  return record;
}

class ConsoleKeyboardTest : public ConsoleHandles {
 protected:
  // The input as the session leaves it: keys as events, Ctrl-C among them.
  void SetUp() override {
    ConsoleHandles::SetUp();
    // This replaces the whole mode. Leaving out ENABLE_PROCESSED_INPUT makes Ctrl-C arrive as
    // character 3 instead of a signal, and ENABLE_WINDOW_INPUT lets the console report resizes.
    ASSERT_TRUE(SetConsoleMode(input_, ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS));
  }
  void put(const std::vector<INPUT_RECORD>& records) {
    DWORD written = 0;
    // A failed assertion in a helper returns from the helper alone; the calling test carries on.
    ASSERT_TRUE(
        WriteConsoleInputW(input_, records.data(), static_cast<DWORD>(records.size()), &written));
    ASSERT_EQ(written, records.size());
  }
  std::vector<Key> take(ConsoleKeyboard& keyboard) {
    std::deque<Key> queue;
    keyboard.takeArrivedKeys(queue);
    return {queue.begin(), queue.end()};
  }

  SteadyClock clock_;
  CtrlEvents signals_{nullptr};
  int resizes_ = 0;
};

TEST_F(ConsoleKeyboardTest, KeyEventsBecomeKeysAndTheRestNothing) {
  ConsoleKeyboard keyboard(input_, clock_, signals_, [this] { ++resizes_; });
  // Of these five records the release and the lone Shift give nothing, while Left with a repeat
  // count of 3 gives three keys, so five keys come out in all.
  put({keyRecord(true, 'A', L'a'), keyRecord(false, 'A', L'a'),
       keyRecord(true, VK_SHIFT, 0, SHIFT_PRESSED), keyRecord(true, VK_LEFT, 0, SHIFT_PRESSED, 3),
       keyRecord(true, 'C', 3, LEFT_CTRL_PRESSED)});
  const Key left = Key::extended(ExtendedKey::Left);
  EXPECT_EQ(take(keyboard),
            (std::vector<Key>{Key::character('a'), left, left, left, Key::character(3)}));
  EXPECT_EQ(resizes_, 0);
  EXPECT_FALSE(keyboard.ended());
}

TEST_F(ConsoleKeyboardTest, AWaitEndsAtItsDeadlineOrWhenAKeyComes) {
  ConsoleKeyboard keyboard(input_, clock_, signals_, nullptr);
  put({keyRecord(false, 'A', L'a')});  // a release, no key
  // The release makes the input handle ready without giving a key, so the wait must go on to its
  // deadline rather than report one.
  EXPECT_FALSE(keyboard.waitForKey(clock_.now() + 20ms));
  // A deadline already past must return without a key, not wait.
  EXPECT_FALSE(keyboard.waitForKey(clock_.now() - 1ms));
  put({keyRecord(true, VK_F1, 0)});
  // Without a deadline only a key ends this wait, so F1 is queued beforehand. The wait leaves the
  // key for the take that follows.
  EXPECT_TRUE(keyboard.waitForKey(std::nullopt));
  EXPECT_EQ(take(keyboard), std::vector<Key>{Key::extended(ExtendedKey::F1)});
}

TEST_F(ConsoleKeyboardTest, AResizeIsHandedToTheDisplay) {
  ConsoleKeyboard keyboard(input_, clock_, signals_, [this] { ++resizes_; });
  INPUT_RECORD resize{};
  resize.EventType = WINDOW_BUFFER_SIZE_EVENT;
  resize.Event.WindowBufferSizeEvent.dwSize = COORD{100, 30};
  // The record is queued as input; the buffer itself keeps its size. Taking the keys must run the
  // callback once and still deliver the key behind the resize.
  put({resize, keyRecord(true, '1', L'1')});
  EXPECT_EQ(take(keyboard), std::vector<Key>{Key::character('1')});
  EXPECT_EQ(resizes_, 1);
}

}  // namespace
}  // namespace quorvath::windows
