#pragma once
// Keys from a redirected standard input: one byte, one key. A line ends at CR, at LF, or at
// CR LF (the LF then belongs to the same line end), so text files of any line-end convention
// work. A SIGINT from the terminal is taken as Ctrl-C, ahead of the bytes still waiting.
//
// The bytes are not typed at moments: they are handed over one at a time, whenever the queue
// has run empty, so that an interrupt can still come ahead of those behind. While the queue
// holds a byte, only an interrupt is a key that comes during a wait; a pause over a file thus
// runs its full length. Once the input has ended, a wait still watches for an interrupt.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "console/ports.h"

namespace quorvath::posix {

class StdinKeyboard : public console::Keyboard {
 public:
  explicit StdinKeyboard(console::Clock& clock);
  ~StdinKeyboard() override;
  StdinKeyboard(const StdinKeyboard&) = delete;
  StdinKeyboard& operator=(const StdinKeyboard&) = delete;

  void takeArrivedKeys(std::deque<console::Key>& queue) override;
  bool waitForKey(std::optional<console::Instant> deadline) override;
  bool ended() override;

 private:
  bool interruptPending();
  // Reads more bytes into the buffer when some (or the input's end) are ready.
  void fillIfReadable();
  std::optional<std::uint8_t> nextByte();
  int waitTimeoutMs(std::optional<console::Instant> deadline);

  console::Clock& clock_;
  std::array<char, 4096> buffer_{};
  std::size_t start_ = 0;
  std::size_t end_ = 0;
  bool inputEnded_ = false;
  bool afterCarriageReturn_ = false;
  bool queueRanDry_ = false;  // the last hand-over found the queue empty and had no byte for it
  int interrupts_ = 0;
};

}  // namespace quorvath::posix
