#include "terminal/coded_keys.h"

#include <span>
#include <string_view>

#include "pc/keys.h"
#include "terminal/decode_results.h"

namespace quorvath::terminal::decoding {

using pc::ConsoleKey;
using pc::NamedKey;

namespace {

constexpr int modifyOtherKeysNumber = 27;

struct CodedKey {
  int number;
  NamedKey base;
};
// The keys that type a control character, and the keypad's keys that are the editing keys. 8 is
// Backspace too: modifyOtherKeys reports the key by the byte it sends, and Ctrl-H by its letter.
constexpr CodedKey codedNamedKeys[] = {
    {13, NamedKey::Enter},      {9, NamedKey::Tab},         {27, NamedKey::Escape},
    {127, NamedKey::Backspace}, {8, NamedKey::Backspace},   {57414, NamedKey::Enter},
    {57417, NamedKey::Left},    {57418, NamedKey::Right},   {57419, NamedKey::Up},
    {57420, NamedKey::Down},    {57421, NamedKey::PageUp},  {57422, NamedKey::PageDown},
    {57423, NamedKey::Home},    {57424, NamedKey::End},     {57425, NamedKey::Insert},
    {57426, NamedKey::Delete},  {57427, NamedKey::Keypad5},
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
  const pc::Modifiers held = heldOf(modifier);
  if (const auto* named = entryFor<CodedKey>(codedNamedKeys, number)) {
    return keyOf(pc::pcKey(named->base, held), length);
  }
  if (const auto* console = entryFor<CodedConsoleKey>(codedConsoleKeys, number)) {
    const auto key = pc::pcConsoleKey(console->key, held);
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
  return keyOf(pc::pcCharacterKey(static_cast<char32_t>(number), held), length);
}

}  // namespace

std::optional<Decoded> codedCsiKey(const CsiSequence& sequence) {
  const Parameters& parameters = sequence.parameters;
  if (sequence.final == 'u') {
    return codedKey(parameters.value(0, 0), parameters.value(1, 1), sequence.length);
  }
  if (sequence.final == '~' && parameters.value(0, 0) == modifyOtherKeysNumber &&
      parameters.count == 3) {
    return codedKey(parameters.value(2, 0), parameters.value(1, 1), sequence.length);
  }
  return std::nullopt;
}

}  // namespace quorvath::terminal::decoding
