#pragma once
// Terminal bytes to PC keys. A pure function: it is given the bytes that have arrived and not
// yet been decoded, and how long the terminal has been quiet since the last of them; it tells
// which key the first bytes make, or that they are a sequence that means no key, or that more
// bytes are needed. It never reads.
//
// It accepts the union of the dialects that xterm, VTE, rxvt, the Linux console, tmux/screen,
// PuTTY and the macOS terminals send, whatever TERM says: a terminal description that lacks a
// key (TERM=screen has no Ctrl-arrows) must not lose it.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>

#include "console/key.h"

namespace quorvath::terminal {

// A lone Esc cannot be told from the start of a sequence until the terminal has been quiet
// this long; terminals send a whole sequence at once, so a short wait is enough.
inline constexpr std::chrono::milliseconds escapeTimeout{50};

struct DecoderOptions {
  // The byte the terminal's Backspace sends (the tty's erase character): it gives Backspace,
  // the other of 08 and 7F gives Ctrl-H and Ctrl-Backspace.
  std::uint8_t eraseByte = 0x7F;
  // The Linux console sends a bare CSI P for Pause; elsewhere that is F1.
  bool linuxConsole = false;
  std::chrono::nanoseconds escapeTimeout = terminal::escapeTimeout;
};

enum class DecodeOutcome : std::uint8_t {
  Key,       // the first `length` bytes are `key`
  Ignored,   // the first `length` bytes are a sequence that is no key; drop them
  NeedMore,  // the bytes may be the start of a longer sequence: wait for more, or for quiet
};

struct Decoded {
  DecodeOutcome outcome = DecodeOutcome::NeedMore;
  console::Key key = console::Key::extended(console::ExtendedKey::Other);
  std::size_t length = 0;
  bool operator==(const Decoded&) const = default;
};

// `quiet` is the time since the last of the bytes arrived. Empty input needs more.
Decoded decodeKey(std::span<const std::uint8_t> bytes, std::chrono::nanoseconds quiet,
                  const DecoderOptions& options = {});

}  // namespace quorvath::terminal
