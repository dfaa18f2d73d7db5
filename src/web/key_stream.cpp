#include "web/key_stream.h"

#include "web/page.h"

namespace quorvath::web {

using console::ExtendedKey;
using console::Key;

namespace {

std::optional<Key> eventKey(std::uint16_t code) {
  if (code == page::pauseCode) return Key::extended(ExtendedKey::Pause);
  if (code == page::ctrlBreakCode) return Key::extended(ExtendedKey::CtrlBreak);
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
