#pragma once
// Keys from a redirected standard input: one byte, one key. A line ends at CR, at LF, or at
// CR LF (the LF then belongs to the same line end), so text files of any line-end convention
// work. An interrupt from the console (Ctrl-C typed there while the input comes from elsewhere)
// is taken as Ctrl-C, ahead of the bytes still waiting.
//
// The bytes are not typed at moments: they are handed over one at a time, whenever the queue
// has run empty, so that an interrupt can still come ahead of those behind. While the queue
// holds a byte, only an interrupt is a key that comes during a wait; a pause over a file thus
// runs its full length. Once the input has ended, a wait still watches for an interrupt.
//
// These rules are the same on every host; a host gives only the reads, the interrupts and the
// wait.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "console/ports.h"

namespace quorvath::console {

class ByteKeyboard : public Keyboard {
 public:
  void takeArrivedKeys(std::deque<Key>& queue) final;
  bool waitForKey(std::optional<Instant> deadline) final;
  bool ended() final;

 protected:
  struct ReadResult {
    std::size_t count = 0;  // bytes read; none and not ended: nothing is ready yet
    bool ended = false;     // the input has ended (or failed, which ends it as well)
  };
  // Reads the bytes that are ready, without waiting.
  virtual ReadResult readReady(std::span<char> into) = 0;
  // The interrupts that came since the last call; never waits.
  virtual int takeInterrupts() = 0;
  // Waits until an interrupt comes or, when `watchInput`, until a read would not wait (bytes or
  // the end are there); false at the deadline (none: no limit) or when waiting fails.
  virtual bool waitForInterruptOrInput(bool watchInput, std::optional<Instant> deadline) = 0;

 private:
  bool interruptPending();
  // Reads more bytes into the buffer when some (or the input's end) are ready.
  void fillIfReadable();
  std::optional<std::uint8_t> nextByte();

  std::array<char, 4096> buffer_{};
  std::size_t start_ = 0;
  std::size_t end_ = 0;
  bool inputEnded_ = false;
  bool afterCarriageReturn_ = false;
  bool queueRanDry_ = false;  // the last hand-over found the queue empty and had no byte for it
  int interrupts_ = 0;
};

}  // namespace quorvath::console
