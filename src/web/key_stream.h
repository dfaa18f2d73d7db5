#pragma once
// The page's input turned into PC keys, in the order typed: typed text's bytes through
// the shared key decoder, and the keys the page takes from key events (with their modifiers,
// through the PC's rules in pc/keys.h) put in between where they came. Pure: the host
// feeds it and says what time it is.

#include <cstdint>
#include <deque>
#include <optional>
#include <span>

#include "console/key.h"
#include "console/ports.h"
#include "terminal/key_bytes.h"

namespace quorvath::web {

class KeyStream {
 public:
  explicit KeyStream(terminal::DecoderOptions options = {}) : bytes_(options) {}

  // Inputs as the page queues them (see page.h): bytes 0-255 and the key-event codes above.
  // Unknown codes, and key events that queue nothing on the PC, are dropped.
  void add(std::span<const std::uint16_t> inputs, console::Instant at);
  // Decodes what can be told by now: a lone Esc once the input has been quiet long enough.
  void decide(console::Instant now);
  // When the bytes waiting to be decoded will be decided if nothing more comes; none when no
  // byte waits.
  std::optional<console::Instant> decisionDue() const { return bytes_.decisionDue(); }

  std::deque<console::Key>& keys() { return keys_; }

 private:
  terminal::KeyBytes bytes_;
  std::deque<console::Key> keys_;
};

}  // namespace quorvath::web
