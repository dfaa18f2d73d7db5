#pragma once
// Keys from a redirected standard input, by the rules of console::ByteKeyboard: the bytes read
// from descriptor 0, a SIGINT from the terminal taken as Ctrl-C.

#include <optional>

#include "console/byte_keyboard.h"

namespace quorvath::posix {

class StdinKeyboard : public console::ByteKeyboard {
 public:
  explicit StdinKeyboard(console::Clock& clock);
  ~StdinKeyboard() override;
  StdinKeyboard(const StdinKeyboard&) = delete;
  StdinKeyboard& operator=(const StdinKeyboard&) = delete;

 private:
  ReadResult readReady(std::span<char> into) override;
  int takeInterrupts() override;
  bool waitForInterruptOrInput(bool watchInput, std::optional<console::Instant> deadline) override;
  int waitTimeoutMs(std::optional<console::Instant> deadline);

  console::Clock& clock_;
};

}  // namespace quorvath::posix
