#include "terminal/legacy_keys.h"

#include <optional>

#include "pc/keys.h"
#include "terminal/decode_results.h"

namespace quorvath::terminal::decoding {

using console::ExtendedKey;
using pc::NamedKey;

namespace {

Decoded withModifiers(NamedKey base, int parameter, std::size_t length) {
  return keyOf(pc::pcKey(base, heldOf(parameter)), length);
}

struct FinalKey {
  std::uint8_t final;
  NamedKey base;
};
// The letter finals of CSI and SS3: xterm's arrows, Home, End, keypad 5 and F1-F4.
constexpr FinalKey letterKeys[] = {
    {'A', NamedKey::Up},   {'B', NamedKey::Down}, {'C', NamedKey::Right},   {'D', NamedKey::Left},
    {'H', NamedKey::Home}, {'F', NamedKey::End},  {'E', NamedKey::Keypad5}, {'P', NamedKey::F1},
    {'Q', NamedKey::F2},   {'R', NamedKey::F3},   {'S', NamedKey::F4},
};
// rxvt's lower-case arrows: CSI a-d are Shift-arrows, SS3 a-d Ctrl-arrows.
constexpr FinalKey rxvtArrows[] = {
    {'a', NamedKey::Up},
    {'b', NamedKey::Down},
    {'c', NamedKey::Right},
    {'d', NamedKey::Left},
};

std::optional<NamedKey> keyFor(std::span<const FinalKey> table, std::uint8_t final) {
  for (const FinalKey& entry : table) {
    if (entry.final == final) return entry.base;
  }
  return std::nullopt;
}

struct NumberedKey {
  int number;
  NamedKey base;
};
// The numbers of CSI n ~: the editing keys (1 and 4 are the Linux console's Home and End, 7 and
// 8 rxvt's) and the function keys.
constexpr NumberedKey numberedKeys[] = {
    {1, NamedKey::Home},   {2, NamedKey::Insert},   {3, NamedKey::Delete}, {4, NamedKey::End},
    {5, NamedKey::PageUp}, {6, NamedKey::PageDown}, {7, NamedKey::Home},   {8, NamedKey::End},
    {11, NamedKey::F1},    {12, NamedKey::F2},      {13, NamedKey::F3},    {14, NamedKey::F4},
    {15, NamedKey::F5},    {17, NamedKey::F6},      {18, NamedKey::F7},    {19, NamedKey::F8},
    {20, NamedKey::F9},    {21, NamedKey::F10},     {23, NamedKey::F11},   {24, NamedKey::F12},
};
// F13 to F20, which rxvt also sends for Shift-F3 to Shift-F10.
constexpr int firstBeyond12 = 25;
constexpr int lastBeyond12 = 34;

std::optional<NamedKey> tildeKey(int number) {
  for (const NumberedKey& entry : numberedKeys) {
    if (entry.number == number) return entry.base;
  }
  if (number >= firstBeyond12 && number <= lastBeyond12) return NamedKey::Beyond12;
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

// The modifier parameter of a letter-final key: CSI 1;5D, but also the older CSI 5D.
int letterModifier(const Parameters& parameters) {
  return parameters.count >= 2 ? parameters.value(1, 1) : parameters.value(0, 1);
}

// The key of CSI n ~ and its kin, numbered by the first parameter.
Decoded numberedKey(const Parameters& parameters, int modifier, std::size_t length) {
  const auto base = tildeKey(parameters.value(0, 0));
  if (!base) return ignored(length);
  return withModifiers(*base, modifier, length);
}

// The modifier parameter that the final of a numbered key carries or stands for: rxvt's CSI n ^,
// CSI n @ and CSI n $ are the Ctrl, Ctrl-Shift and Shift forms of CSI n ~.
std::optional<int> numberedKeyModifier(std::uint8_t final, const Parameters& parameters) {
  switch (final) {
    case '~':
      return parameters.value(1, 1);
    case '^':
      return 1 + ctrlBit;
    case '@':
      return 1 + ctrlBit + shiftBit;
    case '$':
      return 1 + shiftBit;
    default:
      return std::nullopt;
  }
}

}  // namespace

Decoded legacyCsiKey(const CsiSequence& sequence, const DecoderOptions& options) {
  const Parameters& parameters = sequence.parameters;
  const std::uint8_t final = sequence.final;
  const std::size_t length = sequence.length;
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

}  // namespace quorvath::terminal::decoding
