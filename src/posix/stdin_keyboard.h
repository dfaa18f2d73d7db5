#pragma once
// Keys from a redirected standard input: one byte, one key. A line ends at CR, at LF, or at
// CR LF (the LF then belongs to the same line end), so text files of any line-end convention
// work. A SIGINT from the terminal is taken as Ctrl-C, ahead of the bytes still waiting.

#include <array>
#include <cstddef>

#include "console/ports.h"

namespace quorvath::posix {

class StdinKeyboard : public console::Keyboard {
 public:
  StdinKeyboard();
  ~StdinKeyboard() override;
  StdinKeyboard(const StdinKeyboard&) = delete;
  StdinKeyboard& operator=(const StdinKeyboard&) = delete;

  bool keyWaiting() override;
  std::optional<console::Key> takeKey() override;
  bool waitForNewKey(std::optional<console::Instant> deadline) override;
  void discardKeys() override;
  std::optional<console::Key> takeConsoleKey() override { return std::nullopt; }
  // Bytes hold no Pause key; there is never a hold to end.
  bool swallowKeyAfterPause() override { return false; }

 private:
  bool interruptPending();
  bool fill(bool wait);
  std::optional<std::uint8_t> nextByte();

  std::array<char, 4096> buffer_{};
  std::size_t start_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;
  bool afterCarriageReturn_ = false;
  int interrupts_ = 0;
};

}  // namespace quorvath::posix
