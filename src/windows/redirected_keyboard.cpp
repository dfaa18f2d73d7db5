/*
 * Feeds the bytes of a redirected input, and the console's signals, to the byte keyboard. Reads
 * and waits both ask readWouldNotWait first, so ReadFile meets a pipe only when it holds bytes or
 * is broken. A wait sleeps on the signals' wake event, in short slices while it watches a pipe.
 */
#include "windows/redirected_keyboard.h"

#include <algorithm>

namespace quorvath::windows {

namespace {

// How often a wait looks at a pipe.
constexpr std::chrono::milliseconds pipeLookInterval{5};

}  // namespace

RedirectedKeyboard::RedirectedKeyboard(HANDLE input, console::Clock& clock, CtrlEvents& signals)
    : input_(input),
      isPipe_(input != nullptr && GetFileType(input) == FILE_TYPE_PIPE),
      clock_(clock),
      signals_(signals) {}

bool RedirectedKeyboard::readWouldNotWait() {
  if (!isPipe_) return true;
  DWORD available = 0;
  // A failed look is a broken pipe: the read then finds the end.
  return !PeekNamedPipe(input_, nullptr, 0, nullptr, &available, nullptr) || available > 0;
}

console::ByteKeyboard::ReadResult RedirectedKeyboard::readReady(std::span<char> into) {
  // No input handle counts as an input that has already ended.
  if (input_ == nullptr) return {0, true};
  if (!readWouldNotWait()) return {};
  DWORD got = 0;
  if (!ReadFile(input_, into.data(), static_cast<DWORD>(into.size()), &got, nullptr) || got == 0) {
    return {0, true};
  }
  return {got, false};
}

int RedirectedKeyboard::takeInterrupts() {
  return signals_.takeInterrupts() + signals_.takeBreaks();
}

bool RedirectedKeyboard::waitForInterruptOrInput(bool watchInput,
                                                 std::optional<console::Instant> deadline) {
  for (;;) {
    if (watchInput && readWouldNotWait()) return true;
    DWORD timeout = INFINITE;
    if (deadline) {
      const auto left = *deadline - clock_.now();
      // Rounded up, so 0.4 ms left sleeps 1 ms instead of spinning on a zero timeout.
      timeout =
          left <= console::Instant::zero()
              ? 0
              : static_cast<DWORD>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
    }
    const bool looking = watchInput && isPipe_;
    // INFINITE is the largest DWORD, so a watched pipe is looked at again even without a deadline.
    if (looking) timeout = std::min<DWORD>(timeout, pipeLookInterval.count());
    const DWORD woke = WaitForSingleObject(signals_.wakeEvent(), timeout);
    if (woke == WAIT_OBJECT_0) return true;
    if (woke == WAIT_FAILED) return false;
    // Bytes that came during the last slice still count at the deadline.
    if (deadline && clock_.now() >= *deadline) return watchInput && readWouldNotWait();
    if (!looking && !deadline) return false;
  }
}

}  // namespace quorvath::windows
