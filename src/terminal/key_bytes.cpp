/*
 * Buffers terminal bytes and runs decodeKey over them repeatedly, keeping an undecided tail for
 * the next call.
 */
#include "terminal/key_bytes.h"

#include <algorithm>

namespace quorvath::terminal {

void KeyBytes::add(std::span<const std::uint8_t> bytes, console::Instant at) {
  // An empty read must not restart the quiet period that a waiting Esc is measured by.
  if (bytes.empty()) return;
  pending_.insert(pending_.end(), bytes.begin(), bytes.end());
  lastByteAt_ = at;
}

void KeyBytes::decode(console::Instant now, std::deque<console::Key>& keys) {
  decodeAfterQuiet(now - lastByteAt_, keys);
}

void KeyBytes::decodeAll(std::deque<console::Key>& keys) {
  // The longest quiet there is reaches any escape timeout, so decodeKey stops asking for more.
  decodeAfterQuiet(std::chrono::nanoseconds::max(), keys);
}

std::optional<console::Instant> KeyBytes::decisionDue() const {
  if (pending_.empty()) return std::nullopt;
  return lastByteAt_ + options_.escapeTimeout;
}

void KeyBytes::decodeAfterQuiet(std::chrono::nanoseconds quiet, std::deque<console::Key>& keys) {
  std::size_t used = 0;
  while (used < pending_.size()) {
    const std::span<const std::uint8_t> rest(pending_.data() + used, pending_.size() - used);
    const Decoded decoded = decodeKey(rest, quiet, options_);
    if (decoded.outcome == DecodeOutcome::NeedMore) break;
    if (decoded.outcome == DecodeOutcome::Key) keys.push_back(decoded.key);
    // Ignored sequences are consumed too, and at least one byte goes each round, so the loop ends.
    used += std::max<std::size_t>(decoded.length, 1);
  }
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(used));
}

}  // namespace quorvath::terminal
