#include "terminal/key_decoder.h"

#include <variant>

#include "pc/cp437.h"
#include "terminal/coded_keys.h"
#include "terminal/decode_results.h"
#include "terminal/key_sequences.h"
#include "terminal/legacy_keys.h"
#include "terminal/utf8.h"

namespace quorvath::terminal {

using namespace decoding;

namespace {

constexpr std::uint8_t backspace = 8;
constexpr std::uint8_t ctrlBackspace = 127;

// bytes[0..start) is ESC [; the rest is the CSI sequence.
Decoded decodeCsi(std::span<const std::uint8_t> bytes, std::size_t start,
                  const DecoderOptions& options) {
  if (start == bytes.size()) return needMore();
  if (bytes[start] == '[') return decodeLinuxFunctionKey(bytes, start + 1);
  const auto scanned = scanCsi(bytes, start);
  if (const auto* decoded = std::get_if<Decoded>(&scanned)) return *decoded;
  const auto& sequence = std::get<CsiSequence>(scanned);
  // The kitty protocol reports releases too, in every form: a release is no key.
  if (sequence.parameters.isRelease()) return ignored(sequence.length);
  if (const auto coded = codedCsiKey(sequence)) return *coded;
  return legacyCsiKey(sequence, options);
}

Decoded decodeTyped(std::span<const std::uint8_t> bytes, const DecoderOptions& options) {
  const std::uint8_t byte = bytes[0];
  if (byte == 0x00) return other(1);  // Ctrl-Space, Ctrl-2: a key without a character
  if (byte == options.eraseByte) return character(backspace, 1);
  if (byte == 0x7F) return character(ctrlBackspace, 1);
  if (byte < 0x80) return character(byte, 1);
  const Utf8 utf8 = readUtf8(bytes, 0);
  switch (utf8.state) {
    case Utf8::State::Incomplete:
      return needMore();
    case Utf8::State::Invalid:
      return other(utf8.length);
    case Utf8::State::Complete:
      break;
  }
  const int code = pc::cp437ForTyped(utf8.codePoint);
  if (code < 0) return other(utf8.length);
  return character(static_cast<std::uint8_t>(code), utf8.length);
}

// Alt with a key: ESC and then the key's own bytes.
Decoded decodeAltKey(std::span<const std::uint8_t> bytes, const DecoderOptions& options) {
  const auto rest = bytes.subspan(1);
  Decoded inner;
  if (rest[0] == esc) {
    // ESC ESC [ D is rxvt's Alt-Left; an ESC followed by a lone ESC is Esc, twice.
    if (rest.size() == 1) return needMore();
    if (rest[1] != '[' && rest[1] != 'O') return character(esc, 1);
    inner = rest[1] == '[' ? decodeCsi(rest, 2, options) : decodeSs3(rest, 2);
  } else if (rest[0] >= 0x80) {
    inner = decodeTyped(rest, options);
  } else {
    return other(2);
  }
  if (inner.outcome == DecodeOutcome::NeedMore) return needMore();
  return other(1 + inner.length);
}

Decoded decodeEscape(std::span<const std::uint8_t> bytes, const DecoderOptions& options) {
  if (bytes.size() == 1) return needMore();
  if (bytes[1] == '[') return decodeCsi(bytes, 2, options);
  if (bytes[1] == 'O') return decodeSs3(bytes, 2);
  return decodeAltKey(bytes, options);
}

}  // namespace

Decoded decodeKey(std::span<const std::uint8_t> bytes, std::chrono::nanoseconds quiet,
                  const DecoderOptions& options) {
  if (bytes.empty()) return needMore();
  const Decoded decoded =
      bytes[0] == esc ? decodeEscape(bytes, options) : decodeTyped(bytes, options);
  if (decoded.outcome != DecodeOutcome::NeedMore || quiet < options.escapeTimeout) {
    return decoded;
  }
  // The terminal has gone quiet inside what could have been a longer sequence: what came is
  // all there is. A lone ESC is the Esc key (and so is the first of two), ESC and one byte is
  // Alt with that key; a longer fragment is no key, and none of it may leak out as typing.
  if (bytes[0] == esc) {
    if (bytes.size() == 1 || bytes[1] == esc) return character(esc, 1);
    if (bytes.size() == 2) return other(2);
    return ignored(bytes.size());
  }
  return other(bytes.size());
}

}  // namespace quorvath::terminal
