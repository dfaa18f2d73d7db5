#include "terminal/key_decoder.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <variant>

#include "pc/cp437.h"
#include "pc/keys.h"

namespace quorvath::terminal {

using console::ExtendedKey;
using console::Key;
using pc::ConsoleKey;
using pc::Modifiers;
using pc::NamedKey;
using pc::pcCharacterKey;
using pc::pcConsoleKey;
using pc::pcKey;

namespace {

constexpr std::uint8_t esc = 0x1B;
constexpr std::uint8_t backspace = 8;
constexpr std::uint8_t ctrlBackspace = 127;
// Longer than any key sequence; a run of parameter bytes past it is noise, not a key.
constexpr std::size_t longestSequence = 64;

Decoded keyOf(Key key, std::size_t length) {
  return Decoded{DecodeOutcome::Key, key, length};
}
Decoded character(std::uint8_t code, std::size_t length) {
  return keyOf(Key::character(code), length);
}
Decoded extended(ExtendedKey key, std::size_t length) {
  return keyOf(Key::extended(key), length);
}
Decoded other(std::size_t length) {
  return extended(ExtendedKey::Other, length);
}
Decoded ignored(std::size_t length) {
  return Decoded{DecodeOutcome::Ignored, Key::extended(ExtendedKey::Other), length};
}
Decoded needMore() {
  return Decoded{};
}
// Cut at a fixed place, so that the same bytes give the same keys however they arrive.
Decoded tooLong(std::size_t start) {
  return ignored(start + longestSequence + 1);
}

// The keys that escape sequences name, before their modifiers are applied.
using Base = NamedKey;

// Modifier bits as xterm and the kitty protocol count them in their parameter (the parameter is
// 1 + these). xterm's Meta is kitty's Super; kitty adds Hyper, Meta and the two locks.
constexpr int shiftBit = 1;
constexpr int altBit = 2;
constexpr int ctrlBit = 4;
constexpr int superBit = 8;
constexpr int hyperBit = 16;
constexpr int kittyMetaBit = 32;
constexpr int lockBits = 64 | 128;  // Caps Lock, Num Lock

// Every modifier beyond Shift and Ctrl makes a key of its own that line input does not know,
// as Alt does; the locks change nothing.
Modifiers heldOf(int parameter) {
  const int modifiers = (parameter > 1 ? parameter - 1 : 0) & ~lockBits;
  return Modifiers{.shift = (modifiers & shiftBit) != 0,
                   .ctrl = (modifiers & ctrlBit) != 0,
                   .alt = (modifiers & ~(shiftBit | ctrlBit)) != 0};
}
static_assert((altBit | superBit | hyperBit | kittyMetaBit) ==
              (0xFF & ~lockBits & ~(shiftBit | ctrlBit)));

Decoded withModifiers(Base base, int parameter, std::size_t length) {
  return keyOf(pcKey(base, heldOf(parameter)), length);
}

struct FinalKey {
  std::uint8_t final;
  Base base;
};
// The letter finals of CSI and SS3: xterm's arrows, Home, End, keypad 5 and F1-F4.
constexpr FinalKey letterKeys[] = {
    {'A', Base::Up},   {'B', Base::Down}, {'C', Base::Right},   {'D', Base::Left},
    {'H', Base::Home}, {'F', Base::End},  {'E', Base::Keypad5}, {'P', Base::F1},
    {'Q', Base::F2},   {'R', Base::F3},   {'S', Base::F4},
};
// rxvt's lower-case arrows: CSI a-d are Shift-arrows, SS3 a-d Ctrl-arrows.
constexpr FinalKey rxvtArrows[] = {
    {'a', Base::Up},
    {'b', Base::Down},
    {'c', Base::Right},
    {'d', Base::Left},
};

std::optional<Base> keyFor(std::span<const FinalKey> table, std::uint8_t final) {
  for (const FinalKey& entry : table) {
    if (entry.final == final) return entry.base;
  }
  return std::nullopt;
}

struct NumberedKey {
  int number;
  Base base;
};
// The numbers of CSI n ~: the editing keys (1 and 4 are the Linux console's Home and End, 7 and
// 8 rxvt's) and the function keys.
constexpr NumberedKey numberedKeys[] = {
    {1, Base::Home},     {2, Base::Insert}, {3, Base::Delete}, {4, Base::End},  {5, Base::PageUp},
    {6, Base::PageDown}, {7, Base::Home},   {8, Base::End},    {11, Base::F1},  {12, Base::F2},
    {13, Base::F3},      {14, Base::F4},    {15, Base::F5},    {17, Base::F6},  {18, Base::F7},
    {19, Base::F8},      {20, Base::F9},    {21, Base::F10},   {23, Base::F11}, {24, Base::F12},
};
// F13 to F20, which rxvt also sends for Shift-F3 to Shift-F10.
constexpr int firstBeyond12 = 25;
constexpr int lastBeyond12 = 34;

std::optional<Base> tildeKey(int number) {
  for (const NumberedKey& entry : numberedKeys) {
    if (entry.number == number) return entry.base;
  }
  if (number >= firstBeyond12 && number <= lastBeyond12) return Base::Beyond12;
  return std::nullopt;
}

// The characters of the application keypad (SS3 j to y, M, X).
std::optional<std::uint8_t> keypadCharacter(std::uint8_t final) {
  if (final >= 'j' && final <= 'y')
    return static_cast<std::uint8_t>("*+,-./0123456789"[final - 'j']);
  if (final == 'M') return std::uint8_t{13};
  if (final == 'X') return std::uint8_t{'='};
  return std::nullopt;
}

// A larger parameter stays at this: too large for any key, still clear of overflow.
constexpr int mostParameter = 99'999'999;

struct Parameters {
  static constexpr int most = 4;
  std::array<int, most> values{};  // 0 stands for an empty (default) parameter
  int count = 0;
  // The kitty protocol's event type, the sub-parameter of the modifiers: 1 press, 2 repeat,
  // 3 release; 0 when none is given.
  int event = 0;
  bool onlyDigits = true;  // no ';' or ':'
  bool wellFormed = true;

  int value(int index, int fallback) const {
    return index < count && values[index] > 0 ? values[index] : fallback;
  }
};

// Reads parameter bytes (0x30-0x3F) from `at`; returns the index after them.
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

// The modifier parameter of a letter-final key: CSI 1;5D, but also the older CSI 5D.
int letterModifier(const Parameters& parameters) {
  return parameters.count >= 2 ? parameters.value(1, 1) : parameters.value(0, 1);
}

constexpr bool isFinalByte(std::uint8_t byte) {
  return byte >= 0x40 && byte <= 0x7E;
}
constexpr bool isIntermediate(std::uint8_t byte) {
  return byte >= 0x20 && byte <= 0x2F;
}
constexpr bool isPrivateMarker(std::uint8_t byte) {
  return byte >= 0x3C && byte <= 0x3F;
}

// The key of CSI n ~ and its kin, numbered by the first parameter.
Decoded numberedKey(const Parameters& parameters, int modifier, std::size_t length) {
  const auto base = tildeKey(parameters.value(0, 0));
  if (!base) return ignored(length);
  return withModifiers(*base, modifier, length);
}

// The modifier parameter that the final of a numbered key carries or stands for: rxvt's CSI n ^
// and CSI n @ are the Ctrl and Ctrl-Shift forms of CSI n ~.
std::optional<int> numberedKeyModifier(std::uint8_t final, const Parameters& parameters) {
  switch (final) {
    case '~':
      return parameters.value(1, 1);
    case '^':
      return 1 + ctrlBit;
    case '@':
      return 1 + ctrlBit + shiftBit;
    default:
      return std::nullopt;
  }
}

// The Linux console's F1-F5: CSI [ A to CSI [ E. bytes[0..at) is ESC [ [.
Decoded decodeLinuxFunctionKey(std::span<const std::uint8_t> bytes, std::size_t at) {
  if (at == bytes.size()) return needMore();
  const std::uint8_t final = bytes[at];
  if (!isFinalByte(final)) return ignored(at);
  if (final >= 'A' && final <= 'E') {
    return extended(static_cast<ExtendedKey>(static_cast<int>(ExtendedKey::F1) + (final - 'A')),
                    at + 1);
  }
  return ignored(at + 1);
}

// The enhanced forms name a key by a number: its character, or one of the kitty protocol's
// numbers for keys without one. xterm's modifyOtherKeys sends CSI 27 ; m ; number ~, the kitty
// protocol (and xterm with formatOtherKeys) CSI number ; m u.
constexpr int modifyOtherKeysNumber = 27;
constexpr int releaseEvent = 3;

struct CodedKey {
  int number;
  Base base;
};
// The keys that type a control character, and the keypad's keys that are the editing keys. 8 is
// Backspace too: modifyOtherKeys reports the key by the byte it sends, and Ctrl-H by its letter.
constexpr CodedKey codedNamedKeys[] = {
    {13, Base::Enter},      {9, Base::Tab},       {27, Base::Escape},    {127, Base::Backspace},
    {8, Base::Backspace},   {57414, Base::Enter}, {57417, Base::Left},   {57418, Base::Right},
    {57419, Base::Up},      {57420, Base::Down},  {57421, Base::PageUp}, {57422, Base::PageDown},
    {57423, Base::Home},    {57424, Base::End},   {57425, Base::Insert}, {57426, Base::Delete},
    {57427, Base::Keypad5},
};

struct CodedConsoleKey {
  int number;
  ConsoleKey key;
};
constexpr CodedConsoleKey codedConsoleKeys[] = {
    {57359, ConsoleKey::ScrollLock},
    {57360, ConsoleKey::NumLock},
    {57361, ConsoleKey::PrintScreen},
    {57362, ConsoleKey::Pause},
};

// The kitty protocol's keypad numbers that type a character: 0-9 . / * - + (Enter) = ,
constexpr int firstKeypadNumber = 57399;
constexpr std::string_view keypadCharacters = "0123456789./*-+\r=,";

// The kitty protocol's numbers for keys without a character lie in Unicode's private use area.
constexpr int firstPrivateNumber = 57344;
constexpr int lastPrivateNumber = 63743;
// Caps Lock, and the media and modifier keys alone: nothing reaches the PC's queue for them.
constexpr bool queuesNothing(int number) {
  return number == 57358 || (number >= 57428 && number <= 57454);
}

template <typename Entry>
const Entry* entryFor(std::span<const Entry> table, int number) {
  for (const Entry& entry : table) {
    if (entry.number == number) return &entry;
  }
  return nullptr;
}

Decoded codedKey(int number, int modifier, std::size_t length) {
  const Modifiers held = heldOf(modifier);
  if (const auto* named = entryFor<CodedKey>(codedNamedKeys, number)) {
    return keyOf(pcKey(named->base, held), length);
  }
  if (const auto* console = entryFor<CodedConsoleKey>(codedConsoleKeys, number)) {
    const auto key = pcConsoleKey(console->key, held);
    return key ? keyOf(*key, length) : ignored(length);
  }
  const int keypad = number - firstKeypadNumber;
  if (keypad >= 0 && keypad < static_cast<int>(keypadCharacters.size())) {
    if (held.ctrl || held.alt) return other(length);
    return character(static_cast<std::uint8_t>(keypadCharacters[static_cast<std::size_t>(keypad)]),
                     length);
  }
  if (queuesNothing(number)) return ignored(length);
  if (number >= firstPrivateNumber && number <= lastPrivateNumber) return other(length);
  if (number <= 0 || number > 0x10FFFF) return ignored(length);
  return keyOf(pcCharacterKey(static_cast<char32_t>(number), held), length);
}

// A CSI sequence without private marker or intermediates, read through its final byte: the only
// kind that names a key.
struct CsiSequence {
  Parameters parameters;
  std::uint8_t final = 0;
  std::size_t length = 0;
};

// The first byte at or after `at` that is no intermediate.
std::size_t skipIntermediates(std::span<const std::uint8_t> bytes, std::size_t at) {
  while (at < bytes.size() && isIntermediate(bytes[at])) ++at;
  return at;
}

// Reads the CSI sequence that starts at bytes[start]; when its bytes cannot name a key (or
// cannot yet), what to do with them instead.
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
    return numberedKey(parameters, 1 + shiftBit, at + 1);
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

Decoded csiKey(const CsiSequence& sequence, const DecoderOptions& options) {
  const Parameters& parameters = sequence.parameters;
  const std::uint8_t final = sequence.final;
  const std::size_t length = sequence.length;
  if (parameters.event == releaseEvent) return ignored(length);
  if (final == 'u') return codedKey(parameters.value(0, 0), parameters.value(1, 1), length);
  if (final == '~' && parameters.value(0, 0) == modifyOtherKeysNumber && parameters.count == 3) {
    return codedKey(parameters.value(2, 0), parameters.value(1, 1), length);
  }
  if (final == 'P' && parameters.count == 0 && options.linuxConsole) {
    return extended(ExtendedKey::Pause, length);
  }
  if (const auto base = keyFor(letterKeys, final)) {
    return withModifiers(*base, letterModifier(parameters), length);
  }
  if (const auto base = keyFor(rxvtArrows, final)) {
    return withModifiers(*base, 1 + shiftBit, length);
  }
  if (final == 'Z') {
    return letterModifier(parameters) <= 1 + shiftBit ? extended(ExtendedKey::ShiftTab, length)
                                                      : other(length);
  }
  if (const auto modifier = numberedKeyModifier(final, parameters)) {
    return numberedKey(parameters, *modifier, length);
  }
  return ignored(length);
}

// bytes[0..start) is ESC [; the rest is the CSI sequence.
Decoded decodeCsi(std::span<const std::uint8_t> bytes, std::size_t start,
                  const DecoderOptions& options) {
  if (start == bytes.size()) return needMore();
  if (bytes[start] == '[') return decodeLinuxFunctionKey(bytes, start + 1);
  const auto scanned = scanCsi(bytes, start);
  if (const auto* decoded = std::get_if<Decoded>(&scanned)) return *decoded;
  return csiKey(std::get<CsiSequence>(scanned), options);
}

// bytes[0..start) is ESC O.
Decoded decodeSs3(std::span<const std::uint8_t> bytes, std::size_t start) {
  Parameters parameters;
  std::size_t at = readParameters(bytes, start, parameters);
  if (at - start > longestSequence) return tooLong(start);
  if (at == bytes.size()) return needMore();
  const std::uint8_t final = bytes[at];
  if (!isFinalByte(final)) return ignored(at);
  const std::size_t length = at + 1;
  if (!parameters.wellFormed) return ignored(length);
  if (const auto base = keyFor(letterKeys, final)) {
    return withModifiers(*base, letterModifier(parameters), length);
  }
  if (const auto base = keyFor(rxvtArrows, final)) {
    return withModifiers(*base, 1 + ctrlBit, length);
  }
  if (parameters.count == 0) {
    if (const auto typed = keypadCharacter(final)) return character(*typed, length);
  }
  return ignored(length);
}

struct Utf8 {
  enum class State : std::uint8_t { Complete, Incomplete, Invalid } state;
  char32_t codePoint = 0;
  std::size_t length = 0;
};

Utf8 readUtf8(std::span<const std::uint8_t> bytes, std::size_t at) {
  const std::uint8_t lead = bytes[at];
  std::size_t length = 0;
  char32_t value = 0;
  char32_t lowest = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1F;
    lowest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0F;
    lowest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07;
    lowest = 0x10000;
  } else {
    return Utf8{Utf8::State::Invalid, 0, 1};
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (at + i == bytes.size()) return Utf8{Utf8::State::Incomplete, 0, i};
    const std::uint8_t next = bytes[at + i];
    if ((next & 0xC0) != 0x80) return Utf8{Utf8::State::Invalid, 0, i};
    value = (value << 6) | (next & 0x3F);
    // Overlong forms, surrogates and values past U+10FFFF are refused as soon as visible.
    if (i == 1 && ((lead == 0xE0 && next < 0xA0) || (lead == 0xED && next >= 0xA0) ||
                   (lead == 0xF0 && next < 0x90) || (lead == 0xF4 && next >= 0x90))) {
      return Utf8{Utf8::State::Invalid, 0, 1};
    }
  }
  if (value < lowest) return Utf8{Utf8::State::Invalid, 0, 1};
  return Utf8{Utf8::State::Complete, value, length};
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
