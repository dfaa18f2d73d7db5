#pragma once
// The enhanced forms that name a key by a number: its character, or one of the kitty protocol's
// numbers for keys without one. xterm's modifyOtherKeys sends CSI 27 ; m ; number ~, the kitty
// protocol (and xterm with formatOtherKeys) CSI number ; m u. Part of the key decoder.

#include <optional>

#include "terminal/key_decoder.h"
#include "terminal/key_sequences.h"

namespace quorvath::terminal::decoding {

// The key of a CSI sequence in either coded form; none when the sequence is in neither.
std::optional<Decoded> codedCsiKey(const CsiSequence& sequence);

}  // namespace quorvath::terminal::decoding
