#include "web/key_stream.h"

#include <algorithm>

#include "web/page.h"

namespace quorvath::web {

using console::ExtendedKey;
using console::Key;
using terminal::DecodeOutcome;

namespace {

std::optional<Key> eventKey(std::uint16_t code) {
  if (code == page::pauseCode) return Key::extended(ExtendedKey::Pause);
  if (code == page::ctrlBreakCode) return Key::extended(ExtendedKey::CtrlBreak);
  return std::nullopt;
}

}  // namespace

void KeyStream::add(std::span<const std::uint16_t> inputs, console::Instant at) {
  for (const std::uint16_t code : inputs) {
    if (code < 256) {
      pending_.push_back(static_cast<std::uint8_t>(code));
      lastByteAt_ = at;
    } else if (const auto key = eventKey(code)) {
      // A key event ends whatever the bytes before it were: nothing more of them will come
      // before it.
      decode(std::chrono::nanoseconds::max());
      keys_.push_back(*key);
    }
  }
  decode(std::chrono::nanoseconds::zero());
}

void KeyStream::decide(console::Instant now) {
  decode(now - lastByteAt_);
}

std::optional<console::Instant> KeyStream::decisionDue() const {
  if (pending_.empty()) return std::nullopt;
  return lastByteAt_ + options_.escapeTimeout;
}

void KeyStream::decode(std::chrono::nanoseconds quiet) {
  std::size_t used = 0;
  while (used < pending_.size()) {
    const std::span<const std::uint8_t> rest(pending_.data() + used, pending_.size() - used);
    const terminal::Decoded decoded = terminal::decodeKey(rest, quiet, options_);
    if (decoded.outcome == DecodeOutcome::NeedMore) break;
    if (decoded.outcome == DecodeOutcome::Key) keys_.push_back(decoded.key);
    used += std::max<std::size_t>(decoded.length, 1);
  }
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(used));
}

}  // namespace quorvath::web
