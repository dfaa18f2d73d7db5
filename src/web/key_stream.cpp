#include "web/key_stream.h"

#include <iterator>

#include "pc/keys.h"
#include "web/page.h"

namespace quorvath::web {

using console::Key;

namespace {

pc::Modifiers modifiersOf(unsigned bits) {
  return {.shift = (bits & page::shiftBit) != 0,
          .ctrl = (bits & page::ctrlBit) != 0,
          .alt = (bits & page::altBit) != 0};
}

// The kinds of key event, each a range of codes from its base: the number of keys in it, and
// the PC's key for one of them.
struct EventKind {
  std::uint16_t base;
  unsigned keys;
  std::optional<Key> (*pcKeyOf)(unsigned key, pc::Modifiers held);
};

constexpr auto consoleKeys = static_cast<unsigned>(std::size(page::consoleKeyNames));
constexpr unsigned asciiCharacters = 128;

constexpr EventKind eventKinds[] = {
    {page::namedKeyBase, static_cast<unsigned>(std::size(page::namedKeys)),
     [](unsigned key, pc::Modifiers held) -> std::optional<Key> {
       return pc::pcKey(page::namedKeys[key], held);
     }},
    {page::consoleKeyBase, consoleKeys,
     [](unsigned key, pc::Modifiers held) {
       return pc::pcConsoleKey(static_cast<pc::ConsoleKey>(key), held);
     }},
    {page::characterKeyBase, asciiCharacters,
     [](unsigned key, pc::Modifiers held) -> std::optional<Key> {
       return pc::pcCharacterKey(static_cast<char32_t>(key), held);
     }},
};
static_assert(page::namedKeyBase + 8 * std::size(page::namedKeys) <= page::consoleKeyBase);
static_assert(page::consoleKeyBase + 8 * consoleKeys <= page::characterKeyBase);

// The key a key event's code gives; none for a code the page does not define, and for a key
// that queues nothing on the PC.
std::optional<Key> eventKey(std::uint16_t code) {
  for (const EventKind& kind : eventKinds) {
    if (code < kind.base) continue;
    const unsigned key = (code - kind.base) / 8U;
    if (key >= kind.keys) continue;
    return kind.pcKeyOf(key, modifiersOf((code - kind.base) % 8U));
  }
  return std::nullopt;
}

}  // namespace

void KeyStream::add(std::span<const std::uint16_t> inputs, console::Instant at) {
  for (const std::uint16_t code : inputs) {
    if (code < 256) {
      const auto byte = static_cast<std::uint8_t>(code);
      bytes_.add(std::span(&byte, 1), at);
    } else if (const auto key = eventKey(code)) {
      // A key event ends whatever the bytes before it were: nothing more of them will come
      // before it.
      bytes_.decodeAll(keys_);
      keys_.push_back(*key);
    }
  }
  bytes_.decode(at, keys_);
}

void KeyStream::decide(console::Instant now) {
  bytes_.decode(now, keys_);
}

}  // namespace quorvath::web
