#pragma once
// The bytes a real terminal sends for each key of the key-case table (tests/keys), in each of
// the encodings terminals use: xterm's default, xterm with modifyOtherKeys, the kitty keyboard
// protocol with its disambiguating flag, rxvt and the Linux console. Where an encoding has no
// bytes for a key, or only another key's bytes, it says so and why.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvath::testing {

enum class KeyEncoding : std::uint8_t { Xterm, ModifyOtherKeys, Kitty, Rxvt, LinuxConsole };

inline constexpr KeyEncoding keyEncodings[] = {KeyEncoding::Xterm, KeyEncoding::ModifyOtherKeys,
                                               KeyEncoding::Kitty, KeyEncoding::Rxvt,
                                               KeyEncoding::LinuxConsole};

std::string_view encodingName(KeyEncoding encoding);  // "xterm", "modify_other_keys", ...

struct EncodedKey {
  std::optional<std::string> bytes;  // none: the terminal cannot send the key
  std::string reason;                // why not
  // A lone ESC: the program decides it only once the line has been quiet.
  bool loneEscape = false;
};

EncodedKey encodeKey(KeyEncoding encoding, std::string_view keyName);
// Typed characters (code page 437 codes) as the UTF-8 of the glyphs a user types.
std::string encodeTyped(std::string_view codes);

}  // namespace quorvath::testing
