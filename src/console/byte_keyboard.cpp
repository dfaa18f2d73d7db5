#include "console/byte_keyboard.h"

namespace quorvath::console {

namespace {

constexpr std::uint8_t ctrlC = 3;
constexpr std::uint8_t carriageReturn = 13;
constexpr std::uint8_t lineFeed = 10;

}  // namespace

bool ByteKeyboard::interruptPending() {
  interrupts_ += takeInterrupts();
  return interrupts_ > 0;
}

void ByteKeyboard::fillIfReadable() {
  if (start_ < end_ || inputEnded_) return;
  const ReadResult got = readReady(buffer_);
  if (got.count > 0) {
    start_ = 0;
    end_ = got.count;
  } else if (got.ended) {
    inputEnded_ = true;
  }
}

std::optional<std::uint8_t> ByteKeyboard::nextByte() {
  for (;;) {
    fillIfReadable();
    if (start_ == end_) return std::nullopt;
    const auto byte = static_cast<std::uint8_t>(buffer_[start_++]);
    const bool partOfLineEnd = byte == lineFeed && afterCarriageReturn_;
    afterCarriageReturn_ = byte == carriageReturn;
    if (partOfLineEnd) continue;
    return byte == lineFeed ? carriageReturn : byte;
  }
}

void ByteKeyboard::takeArrivedKeys(std::deque<Key>& queue) {
  interruptPending();
  for (; interrupts_ > 0; --interrupts_) queue.push_back(Key::character(ctrlC));
  if (queue.empty()) {
    if (const auto byte = nextByte()) queue.push_back(Key::character(*byte));
  }
  queueRanDry_ = queue.empty();
}

bool ByteKeyboard::waitForKey(std::optional<Instant> deadline) {
  // The input is watched only when the queue has nothing left: the bytes of a file were all
  // there before any wait began, so they are no key pressed during one.
  const bool watchInput = queueRanDry_ && !inputEnded_;
  if (interruptPending()) return true;
  return waitForInterruptOrInput(watchInput, deadline);
}

bool ByteKeyboard::ended() {
  return inputEnded_ && start_ == end_ && !interruptPending();
}

}  // namespace quorvath::console
