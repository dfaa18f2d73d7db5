#pragma once
// The keys of the sequences terminals send without being asked for more: xterm's CSI and SS3
// forms with their modifier parameter, rxvt's, the Linux console's, and the application keypad.
// Part of the key decoder.

#include <cstddef>
#include <cstdint>
#include <span>

#include "terminal/key_decoder.h"
#include "terminal/key_sequences.h"

namespace quorvath::terminal::decoding {

Decoded legacyCsiKey(const CsiSequence& sequence, const DecoderOptions& options);

// The Linux console's F1-F5: CSI [ A to CSI [ E. bytes[0..at) is ESC [ [.
Decoded decodeLinuxFunctionKey(std::span<const std::uint8_t> bytes, std::size_t at);

// bytes[0..start) is ESC O.
Decoded decodeSs3(std::span<const std::uint8_t> bytes, std::size_t start);

}  // namespace quorvath::terminal::decoding
