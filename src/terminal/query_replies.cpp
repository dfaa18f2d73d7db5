/*
 * Walks the buffer one decoded sequence at a time, notes and drops the terminal's answers, and
 * collects the rest to replace the buffer.
 */
#include "terminal/query_replies.h"

#include <chrono>
#include <cstdint>
#include <span>

#include "terminal/key_decoder.h"

namespace quorvath::terminal {

namespace {

// An answer is a CSI sequence with the private marker '?', which no key sends.
bool isAnswer(std::string_view sequence, char final) {
  // Four bytes are the three of the prefix and a final.
  return sequence.size() >= 4 && sequence.starts_with("\x1b[?") && sequence.back() == final;
}

}  // namespace

QueryReplies takeQueryReplies(std::string& bytes) {
  QueryReplies replies;
  std::string kept;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::span<const std::uint8_t> rest(
        reinterpret_cast<const std::uint8_t*>(bytes.data()) + at, bytes.size() - at);
    // With no quiet time a lone Esc at the end is left undecoded, since its sequence may still be
    // arriving.
    const Decoded decoded = decodeKey(rest, std::chrono::nanoseconds::zero());
    if (decoded.outcome == DecodeOutcome::NeedMore) break;
    const std::string_view sequence = std::string_view(bytes).substr(at, decoded.length);
    at += decoded.length;
    if (decoded.outcome == DecodeOutcome::Ignored && isAnswer(sequence, 'u')) {
      replies.keyboardFlags = true;
    } else if (decoded.outcome == DecodeOutcome::Ignored && isAnswer(sequence, 'c')) {
      replies.deviceAttributes = true;
    } else {
      kept += sequence;
    }
  }
  // The undecoded tail goes back behind the kept bytes, so the order holds.
  kept.append(bytes, at);
  bytes = std::move(kept);
  return replies;
}

}  // namespace quorvath::terminal
