// Random terminal bytes into the key decoder, arriving in random pieces.
// Every answer uses only bytes it was given and at least one unless it needs more; once the
// terminal is quiet nothing needs more; and the keys do not depend on how the bytes were cut
// into pieces: decoded as they arrive, in pieces or whole, they are the same keys.
//
// Input: one byte of piece sizes seed, one byte of options (bit 0: Backspace sends 08, bit 1:
// the Linux console), then the terminal's bytes.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "terminal/key_decoder.h"

namespace {

using namespace quorvath::terminal;

void check(bool holds) {
  if (!holds) std::abort();
}

Decoded checkedDecode(std::span<const std::uint8_t> bytes, std::chrono::nanoseconds quiet,
                      const DecoderOptions& options) {
  const Decoded decoded = decodeKey(bytes, quiet, options);
  if (decoded.outcome == DecodeOutcome::NeedMore) {
    check(decoded.length == 0);
    check(quiet < options.escapeTimeout || bytes.empty());
  } else {
    check(decoded.length >= 1 && decoded.length <= bytes.size());
  }
  if (decoded.outcome == DecodeOutcome::Key && decoded.key.isCharacter() && decoded.length > 1 &&
      decoded.key.code() < 0x20) {
    // No control character comes out of a longer sequence but the keypad's Enter and those that
    // the enhanced forms name (CSI 99;5u is Ctrl-C, CSI 27;5;13~ Ctrl-Enter).
    const std::uint8_t final = bytes[decoded.length - 1];
    check(decoded.key.code() == 13 || final == 'u' || final == '~');
  }
  return decoded;
}

std::vector<Decoded> decodeInPieces(std::span<const std::uint8_t> bytes, std::uint8_t seed,
                                    const DecoderOptions& options) {
  std::vector<Decoded> keys;
  keys.reserve(bytes.size());  // every answer takes at least one byte
  std::size_t decoded = 0;     // bytes[decoded, arrived) are pending
  std::size_t arrived = 0;
  const auto run = [&](std::chrono::nanoseconds quiet) {
    for (;;) {
      const Decoded next = checkedDecode(bytes.subspan(decoded, arrived - decoded), quiet, options);
      if (next.outcome == DecodeOutcome::NeedMore) return;
      keys.push_back(next);
      decoded += next.length;
    }
  };
  unsigned state = seed;
  while (arrived < bytes.size()) {
    // seed 0: everything at once; otherwise pieces of 1 to 8 bytes.
    state = state * 1103515245u + 12345u;
    const std::size_t piece = seed == 0 ? bytes.size() : 1 + (state >> 16) % 8;
    arrived = std::min(bytes.size(), arrived + piece);
    run(std::chrono::nanoseconds::zero());
  }
  run(options.escapeTimeout);
  check(decoded == bytes.size());
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::uint8_t seed = data[0];
  DecoderOptions options;
  if (data[1] & 1) options.eraseByte = 0x08;
  options.linuxConsole = (data[1] & 2) != 0;
  const std::span<const std::uint8_t> bytes(data + 2, size - 2);
  const std::vector<Decoded> whole = decodeInPieces(bytes, 0, options);
  const std::vector<Decoded> pieces = decodeInPieces(bytes, seed | 1, options);
  check(whole == pieces);
  return 0;
}
