// Terminal bytes held until they can be told apart: a lone Esc waits for the terminal to be
// quiet, a sequence that arrives in pieces is joined, and an input that has ended decides all.

#include "terminal/key_bytes.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace quorvath::terminal {
namespace {

using console::ExtendedKey;
using console::Instant;
using console::Key;
using namespace std::chrono_literals;

// The span points into the caller's text, so that text must outlive it; the string literals used
// here do.
std::span<const std::uint8_t> bytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Emptying the queue lets the next check see only keys decoded since this one.
std::vector<Key> take(std::deque<Key>& keys) {
  std::vector<Key> taken(keys.begin(), keys.end());
  keys.clear();
  return taken;
}

TEST(KeyBytes, DecidesALoneEscOnceTheInputHasBeenQuietLongEnough) {
  KeyBytes bytes;
  std::deque<Key> keys;
  const Instant typedAt{1s};
  bytes.add(bytesOf("\x1b"), typedAt);
  ASSERT_EQ(bytes.decisionDue(), typedAt + escapeTimeout);

  bytes.decode(typedAt + escapeTimeout - 1ms, keys);
  EXPECT_TRUE(keys.empty());
  EXPECT_FALSE(bytes.empty());
  // The limit is inclusive: one millisecond earlier the Esc was still held, and at exactly
  // escapeTimeout it becomes character 27.
  bytes.decode(typedAt + escapeTimeout, keys);
  EXPECT_EQ(take(keys), std::vector<Key>{Key::character(27)});
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(bytes.decisionDue(), std::nullopt);
}

TEST(KeyBytes, JoinsASequenceThatArrivesInPiecesAndTimesItFromItsLastByte) {
  KeyBytes bytes;
  std::deque<Key> keys;
  bytes.add(bytesOf("\x1b["), Instant{0});
  bytes.add(bytesOf("1;5"), Instant{30ms});
  // The second piece restarts the clock, so the decision is counted from 30 ms and not from the
  // first byte at 0.
  EXPECT_EQ(bytes.decisionDue(), Instant{30ms} + escapeTimeout);
  bytes.decode(Instant{60ms}, keys);
  EXPECT_TRUE(keys.empty()) << "quiet for 30 ms only, since the last piece";
  bytes.add(bytesOf("D6"), Instant{70ms});
  // D completes ESC [ 1 ; 5 D, so Ctrl-Left comes out with no quiet time at all, and the 6 behind
  // it is a key of its own.
  bytes.decode(Instant{70ms}, keys);
  EXPECT_EQ(take(keys),
            (std::vector<Key>{Key::extended(ExtendedKey::CtrlLeft), Key::character('6')}));
}

TEST(KeyBytes, AnEndedInputDecidesEveryByteAtOnce) {
  KeyBytes bytes;
  std::deque<Key> keys;
  bytes.add(bytesOf("a\x1b"), Instant{0});
  bytes.decode(Instant{0}, keys);
  EXPECT_EQ(take(keys), std::vector<Key>{Key::character('a')});
  // No time is passed: nothing can follow the Esc any more, so it is decided without waiting.
  bytes.decodeAll(keys);
  EXPECT_EQ(take(keys), std::vector<Key>{Key::character(27)});
  EXPECT_TRUE(bytes.empty());
}

}  // namespace
}  // namespace quorvath::terminal
