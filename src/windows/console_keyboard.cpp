#include "windows/console_keyboard.h"

#include <array>
#include <chrono>
#include <utility>

#include "windows/key_events.h"

namespace quorvath::windows {

namespace {

constexpr std::uint8_t ctrlC = 3;

// Far below the time between two keystrokes, even those of a key held down.
constexpr auto drainedLongEnough = std::chrono::milliseconds(1);

KeyEvent keyEventOf(const KEY_EVENT_RECORD& record) {
  return KeyEvent{record.bKeyDown != 0, record.wVirtualKeyCode,
                  static_cast<char16_t>(record.uChar.UnicodeChar), record.dwControlKeyState};
}

}  // namespace

ConsoleKeyboard::ConsoleKeyboard(HANDLE input, console::Clock& clock, CtrlEvents& signals,
                                 std::function<void()> onResize)
    : input_(input), clock_(clock), signals_(signals), onResize_(std::move(onResize)) {}

void ConsoleKeyboard::readArrived() {
  bool resized = false;
  while (!failed_) {
    DWORD waiting = 0;
    if (!GetNumberOfConsoleInputEvents(input_, &waiting)) failed_ = true;
    if (waiting == 0) drainedAt_ = clock_.now();
    if (failed_ || waiting == 0) break;
    std::array<INPUT_RECORD, 64> records{};
    DWORD got = 0;
    if (!ReadConsoleInputW(input_, records.data(), static_cast<DWORD>(records.size()), &got)) {
      failed_ = true;
      break;
    }
    for (DWORD i = 0; i < got; ++i) {
      const INPUT_RECORD& record = records[i];
      if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) resized = true;
      if (record.EventType != KEY_EVENT) continue;
      const auto key = keyOf(keyEventOf(record.Event.KeyEvent));
      // A held key's repeats come in one event.
      if (key)
        arrived_.insert(arrived_.end(), std::max<WORD>(record.Event.KeyEvent.wRepeatCount, 1),
                        *key);
    }
  }
  // A signal is raised as its key is pressed, so the events already in the buffer came first.
  for (int i = signals_.takeInterrupts(); i > 0; --i)
    arrived_.push_back(console::Key::character(ctrlC));
  for (int i = signals_.takeBreaks(); i > 0; --i) {
    arrived_.push_back(console::Key::extended(console::ExtendedKey::CtrlBreak));
  }
  if (resized && onResize_) onResize_();
}

void ConsoleKeyboard::readArrivedUnlessJustDrained() {
  // A signal waits for the next look too: the events before it must come first.
  if (drainedAt_ && clock_.now() - *drainedAt_ < drainedLongEnough) return;
  readArrived();
}

void ConsoleKeyboard::takeArrivedKeys(std::deque<console::Key>& queue) {
  readArrivedUnlessJustDrained();
  queue.insert(queue.end(), arrived_.begin(), arrived_.end());
  arrived_.clear();
}

DWORD ConsoleKeyboard::timeoutMs(std::optional<console::Instant> deadline) {
  if (!deadline) return INFINITE;
  const auto left = *deadline - clock_.now();
  if (left <= console::Instant::zero()) return 0;
  // Rounded up, so that a wait for a deadline never ends just before it.
  return static_cast<DWORD>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

bool ConsoleKeyboard::waitForKey(std::optional<console::Instant> deadline) {
  for (;;) {
    readArrived();
    if (!arrived_.empty()) return true;
    if (failed_) return false;
    const std::array<HANDLE, 2> handles = {input_, signals_.wakeEvent()};
    const DWORD woke =
        WaitForMultipleObjects(handles[1] ? 2 : 1, handles.data(), FALSE, timeoutMs(deadline));
    if (woke == WAIT_TIMEOUT) {
      readArrived();
      return !arrived_.empty();
    }
    if (woke == WAIT_FAILED) return false;
  }
}

bool ConsoleKeyboard::ended() {
  return failed_ && arrived_.empty();
}

}  // namespace quorvath::windows
