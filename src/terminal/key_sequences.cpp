#include "terminal/key_sequences.h"

#include <algorithm>

#include "terminal/decode_results.h"

namespace quorvath::terminal::decoding {

namespace {

// A larger parameter stays at this: too large for any key, still clear of overflow.
constexpr int mostParameter = 99'999'999;

constexpr bool isIntermediate(std::uint8_t byte) {
  return byte >= 0x20 && byte <= 0x2F;
}
constexpr bool isPrivateMarker(std::uint8_t byte) {
  return byte >= 0x3C && byte <= 0x3F;
}

// The first byte at or after `at` that is no intermediate.
std::size_t skipIntermediates(std::span<const std::uint8_t> bytes, std::size_t at) {
  while (at < bytes.size() && isIntermediate(bytes[at])) ++at;
  return at;
}

}  // namespace

pc::Modifiers heldOf(int parameter) {
  const int modifiers = (parameter > 1 ? parameter - 1 : 0) & ~lockBits;
  return pc::Modifiers{.shift = (modifiers & shiftBit) != 0,
                       .ctrl = (modifiers & ctrlBit) != 0,
                       .alt = (modifiers & ~(shiftBit | ctrlBit)) != 0};
}
static_assert((altBit | superBit | hyperBit | kittyMetaBit) ==
              (0xFF & ~lockBits & ~(shiftBit | ctrlBit)));

std::size_t readParameters(std::span<const std::uint8_t> bytes, std::size_t at, Parameters& out) {
  int subparameter = 0;  // which one of the current parameter's, 0 for the parameter itself
  bool started = false;
  for (; at < bytes.size() && bytes[at] >= 0x30 && bytes[at] <= 0x3F; ++at) {
    const std::uint8_t byte = bytes[at];
    if (!started) {
      out.count = 1;
      started = true;
    }
    if (byte >= '0' && byte <= '9') {
      if (out.count > Parameters::most) continue;
      const bool eventType = out.count == 2 && subparameter == 1;
      if (subparameter > 0 && !eventType) continue;
      int& value = eventType ? out.event : out.values[out.count - 1];
      value = std::min(value * 10 + (byte - '0'), mostParameter);
    } else if (byte == ';') {
      out.onlyDigits = false;
      subparameter = 0;
      ++out.count;
    } else if (byte == ':') {
      out.onlyDigits = false;
      ++subparameter;
    } else {
      out.wellFormed = false;  // a private marker where only parameters may stand
    }
  }
  return at;
}

std::variant<Decoded, CsiSequence> scanCsi(std::span<const std::uint8_t> bytes, std::size_t start) {
  std::size_t at = start;
  const bool privateMarker = isPrivateMarker(bytes[at]);
  if (privateMarker) ++at;
  CsiSequence sequence;
  Parameters& parameters = sequence.parameters;
  at = readParameters(bytes, at, parameters);
  if (at - start > longestSequence) return tooLong(start);
  if (at == bytes.size()) return needMore();
  // rxvt's Shift form of a tilde key ends in '$', which the grammar takes for an intermediate.
  if (bytes[at] == '$' && !privateMarker && parameters.count == 1 && parameters.onlyDigits &&
      parameters.wellFormed) {
    sequence.final = '$';
    sequence.length = at + 1;
    return sequence;
  }
  const std::size_t end = skipIntermediates(bytes, at);
  // Parameters that fill the longest sequence may still be followed by one intermediate.
  if (end - start > longestSequence + 1) return tooLong(start);
  if (end == bytes.size()) return needMore();
  if (!isFinalByte(bytes[end])) return ignored(end);  // broken off: the byte stands alone
  sequence.final = bytes[end];
  sequence.length = end + 1;
  if (privateMarker || end != at || !parameters.wellFormed) return ignored(sequence.length);
  return sequence;
}

}  // namespace quorvath::terminal::decoding
