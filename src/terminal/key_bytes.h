#pragma once
// Terminal bytes on their way to keys: those that have arrived and are not decoded yet (the
// start of a sequence, or a lone Esc), decoded as far as the bytes and the time since the last
// of them allow. Pure: the host says when bytes came and what time it is. Every host that
// receives terminal bytes keeps one, so the lone-Esc rule is kept in one place.

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <vector>

#include "console/key.h"
#include "console/ports.h"
#include "terminal/key_decoder.h"

namespace quorvath::terminal {

class KeyBytes {
 public:
  explicit KeyBytes(DecoderOptions options = {}) : options_(options) {}

  void add(std::span<const std::uint8_t> bytes, console::Instant at);
  // Appends the keys the bytes make by `now`: a possible sequence waits until the input has
  // been quiet for the escape timeout.
  void decode(console::Instant now, std::deque<console::Key>& keys);
  // Nothing more will come before what follows (the input has ended, or a key that is no byte
  // came next): every byte is decided now.
  void decodeAll(std::deque<console::Key>& keys);
  // When the bytes waiting will be decided if nothing more comes; none when none wait.
  std::optional<console::Instant> decisionDue() const;
  bool empty() const { return pending_.empty(); }

 private:
  void decodeAfterQuiet(std::chrono::nanoseconds quiet, std::deque<console::Key>& keys);

  DecoderOptions options_;
  std::vector<std::uint8_t> pending_;
  console::Instant lastByteAt_{};
};

}  // namespace quorvath::terminal
