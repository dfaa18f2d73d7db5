#include "web/key_stream.h"

#include <iterator>

#include "terminal/pc_keys.h"
#include "web/page.h"

namespace quorvath::web {

using console::ExtendedKey;
using console::Key;

namespace {

std::optional<Key> namedKey(std::uint16_t code) {
  if (code < page::namedKeyBase) return std::nullopt;
  const unsigned place = (code - page::namedKeyBase) / 8U;
  if (place >= std::size(page::namedKeys)) return std::nullopt;
  const unsigned bits = (code - page::namedKeyBase) % 8U;
  return terminal::pcKey(page::namedKeys[place], {.shift = (bits & page::shiftBit) != 0,
                                                  .ctrl = (bits & page::ctrlBit) != 0,
                                                  .alt = (bits & page::altBit) != 0});
}

std::optional<Key> eventKey(std::uint16_t code) {
  if (code == page::pauseCode) return Key::extended(ExtendedKey::Pause);
  if (code == page::ctrlBreakCode) return Key::extended(ExtendedKey::CtrlBreak);
  return namedKey(code);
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
