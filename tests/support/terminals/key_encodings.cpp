/*
 * Translates a key's name, such as "Ctrl-Left", into the bytes a terminal sends in a given
 * encoding, or into a reason why it cannot. xterm's table is the common base, and the other tables
 * hold what differs from it. encodeKey asks the encoding's own table first, then its list of
 * missing keys, then the computed letter keys, the lone ESC and last xterm's table. Typed text
 * goes a separate way, from code page 437 to UTF-8.
 */
#include "support/terminals/key_encodings.h"

#include <cstdint>

#include "pc/cp437.h"
#include "support/terminals/vterm_screen.h"

namespace quorvath::testing {

namespace {

struct Bytes {
  std::string_view name;
  std::string_view bytes;
};

// xterm as it starts, in normal cursor mode, with metaSendsEscape (the program turns it on).
constexpr Bytes xtermKeys[] = {
    {"Enter", "\r"},
    {"Tab", "\t"},
    {"Shift-Tab", "\x1b[Z"},
    {"Backspace", "\x7f"},
    {"Left", "\x1b[D"},
    {"Right", "\x1b[C"},
    {"Up", "\x1b[A"},
    {"Down", "\x1b[B"},
    {"Home", "\x1b[H"},
    {"End", "\x1b[F"},
    {"PgUp", "\x1b[5~"},
    {"PgDn", "\x1b[6~"},
    {"Ins", "\x1b[2~"},
    {"Del", "\x1b[3~"},
    {"Ctrl-Left", "\x1b[1;5D"},
    {"Ctrl-Right", "\x1b[1;5C"},
    {"Ctrl-Home", "\x1b[1;5H"},
    {"Ctrl-End", "\x1b[1;5F"},
    {"Ctrl-PgUp", "\x1b[5;5~"},
    {"Ctrl-PgDn", "\x1b[6;5~"},
    {"F1", "\x1bOP"},
    {"F2", "\x1bOQ"},
    {"F3", "\x1bOR"},
    {"F4", "\x1bOS"},
    {"F5", "\x1b[15~"},
    {"F6", "\x1b[17~"},
    {"F7", "\x1b[18~"},
    {"F8", "\x1b[19~"},
    {"F9", "\x1b[20~"},
    {"F10", "\x1b[21~"},
    {"F11", "\x1b[23~"},
    {"F12", "\x1b[24~"},
    {"Alt-Left", "\x1b[1;3D"},
    {"Ctrl-\\", "\x1c"},
    {"Ctrl-]", "\x1d"},
    {"Ctrl-^", "\x1e"},
    {"Ctrl-_", "\x1f"},
};

// The second number is the modifier (2 Shift, 5 Ctrl, 6 both) and the third the character
// produced: Ctrl-^ gives 94, the code of ^. kittyKeys has the unshifted key instead, 54 for the
// same press.
constexpr Bytes modifyOtherKeys[] = {
    {"Ctrl-Enter", "\x1b[27;5;13~"}, {"Ctrl-Backspace", "\x1b[27;5;127~"},
    {"Shift-Tab", "\x1b[27;2;9~"},   {"Ctrl-[", "\x1b[27;5;91~"},
    {"Ctrl-\\", "\x1b[27;5;92~"},    {"Ctrl-]", "\x1b[27;5;93~"},
    {"Ctrl-^", "\x1b[27;6;94~"},     {"Ctrl-_", "\x1b[27;6;95~"},
};

// With the flag the program pushes: Esc and every Ctrl or Alt key as CSI u; Enter, Tab and
// Backspace as before; F1, F2 and F4 without their 1.
constexpr Bytes kittyKeys[] = {
    {"Esc", "\x1b[27u"},
    {"Ctrl-Enter", "\x1b[13;5u"},
    {"Ctrl-Backspace", "\x1b[127;5u"},
    {"Ctrl-[", "\x1b[91;5u"},
    {"Ctrl-\\", "\x1b[92;5u"},
    {"Ctrl-]", "\x1b[93;5u"},
    {"Ctrl-^", "\x1b[54;6u"},  // Ctrl-Shift-6
    {"Ctrl-_", "\x1b[45;6u"},  // Ctrl-Shift-minus
    {"F1", "\x1b[P"},
    {"F2", "\x1b[Q"},
    {"F3", "\x1b[13~"},
    {"F4", "\x1b[S"},
    {"Pause", "\x1b[57362u"},
    {"Ctrl-Break", "\x1b[57362;5u"},
    {"Ctrl-PrtSc", "\x1b[57361;5u"},
};

// Keys not listed, such as Up or F5, fall through to xtermKeys, so an entry is needed only where
// rxvt differs.
constexpr Bytes rxvtKeys[] = {
    {"Home", "\x1b[7~"},        {"End", "\x1b[8~"},       {"Ctrl-Left", "\x1bOd"},
    {"Ctrl-Right", "\x1bOc"},   {"Ctrl-Home", "\x1b[7^"}, {"Ctrl-End", "\x1b[8^"},
    {"Ctrl-PgUp", "\x1b[5^"},   {"Ctrl-PgDn", "\x1b[6^"}, {"F1", "\x1b[11~"},
    {"F2", "\x1b[12~"},         {"F3", "\x1b[13~"},       {"F4", "\x1b[14~"},
    {"Alt-Left", "\x1b\x1b[D"},
};

// The same bytes can mean different keys in different encodings: \x1b[P is Pause here and F1 in
// kittyKeys.
constexpr Bytes linuxKeys[] = {
    {"Home", "\x1b[1~"}, {"End", "\x1b[4~"}, {"F1", "\x1b[[A"}, {"F2", "\x1b[[B"},
    {"F3", "\x1b[[C"},   {"F4", "\x1b[[D"},  {"F5", "\x1b[[E"}, {"Pause", "\x1b[P"},
};

struct Missing {
  std::string_view name;
  std::string_view reason;
};

// Reasons begin with a verb because encodeKey puts the encoding's name before them, as in "xterm
// sends nothing for it". Rxvt shares this list.
constexpr Missing xtermMissing[] = {
    {"Ctrl-Enter", "sends 0D, the byte of Enter"},
    {"Ctrl-Backspace", "sends 08, the byte of Ctrl-H"},
    {"Ctrl-Break", "sends nothing for it"},
    {"Pause", "sends nothing for it"},
    {"Ctrl-PrtSc", "sends nothing for it (the desktop takes PrtSc)"},
};
constexpr Missing modifyOtherKeysMissing[] = {
    {"Ctrl-Break", "sends nothing for it"},
    {"Pause", "sends nothing for it"},
    {"Ctrl-PrtSc", "sends nothing for it (the desktop takes PrtSc)"},
};
// Without its entry here, Ctrl-Left would get xterm's \x1b[1;5D from the fallback table, which
// this console does not send.
constexpr Missing linuxMissing[] = {
    {"Ctrl-Left", "sends the bytes of Left"},
    {"Ctrl-Right", "sends the bytes of Right"},
    {"Ctrl-Home", "sends the bytes of Home"},
    {"Ctrl-End", "sends the bytes of End"},
    {"Ctrl-PgUp", "sends the bytes of PgUp"},
    {"Ctrl-PgDn", "sends the bytes of PgDn"},
    {"Shift-Tab", "sends a plain Tab"},
    {"Alt-Left", "switches the virtual console"},
    {"Ctrl-Enter", "sends 0D, the byte of Enter"},
    {"Ctrl-Backspace", "has no byte of its own in the default keymap"},
    {"Ctrl-Break", "sends nothing for it"},
    {"Ctrl-PrtSc", "sends 1C for PrtSc, the byte of Ctrl-\\"},
};

// The array's size is deduced from the argument, so a table can grow without a change here. Names
// must match exactly, case included, and the first match wins.
template <std::size_t size>
std::optional<std::string_view> lookUp(const Bytes (&table)[size], std::string_view name) {
  for (const Bytes& entry : table) {
    if (entry.name == name) return entry.bytes;
  }
  return std::nullopt;
}

template <std::size_t size>
std::optional<std::string_view> missing(const Missing (&table)[size], std::string_view name) {
  for (const Missing& entry : table) {
    if (entry.name == name) return entry.reason;
  }
  return std::nullopt;
}

// Ctrl with a letter, Alt with a letter: computed, in each encoding's form.
std::optional<std::string> letterKey(KeyEncoding encoding, std::string_view name) {
  // Ctrl-[ and its like also have six characters, but they fail the letter range and are left to
  // the other steps of encodeKey.
  if (name.size() == 6 && name.starts_with("Ctrl-") && name[5] >= 'A' && name[5] <= 'Z') {
    // For Ctrl-A this is 97, giving \x1b[27;5;97~ or \x1b[97;5u; the other encodings send the
    // control byte 01.
    const int lower = name[5] - 'A' + 'a';
    switch (encoding) {
      case KeyEncoding::ModifyOtherKeys:
        return "\x1b[27;5;" + std::to_string(lower) + "~";
      case KeyEncoding::Kitty:
        return "\x1b[" + std::to_string(lower) + ";5u";
      default:
        return std::string(1, static_cast<char>(name[5] - 'A' + 1));
    }
  }
  // Alt-x is sent as 120 with modifier 3, or as ESC followed by x.
  if (name.size() == 5 && name.starts_with("Alt-") && name[4] >= 'a' && name[4] <= 'z') {
    switch (encoding) {
      case KeyEncoding::ModifyOtherKeys:
        return "\x1b[27;3;" + std::to_string(int{name[4]}) + "~";
      case KeyEncoding::Kitty:
        return "\x1b[" + std::to_string(int{name[4]}) + ";3u";
      default:
        return std::string("\x1b") + name[4];
    }
  }
  return std::nullopt;
}

// Only ESC by itself sets loneEscape; the ESC x of an Alt key does not, nor does kitty's \x1b[27u
// for Esc.
EncodedKey sent(std::string_view bytes) {
  return EncodedKey{std::string(bytes), "", bytes == "\x1b"};
}

// An empty result means that the encoding has no special bytes for the key, not that the key
// cannot be sent. Xterm has none because its table is the last fallback in encodeKey.
std::optional<std::string_view> ownBytes(KeyEncoding encoding, std::string_view name) {
  switch (encoding) {
    case KeyEncoding::Xterm:
      return std::nullopt;
    case KeyEncoding::ModifyOtherKeys:
      return lookUp(modifyOtherKeys, name);
    case KeyEncoding::Kitty:
      return lookUp(kittyKeys, name);
    case KeyEncoding::Rxvt:
      return lookUp(rxvtKeys, name);
    case KeyEncoding::LinuxConsole:
      return lookUp(linuxKeys, name);
  }
  return std::nullopt;
}

std::optional<std::string_view> whyMissing(KeyEncoding encoding, std::string_view name) {
  switch (encoding) {
    case KeyEncoding::Xterm:
    case KeyEncoding::Rxvt:
      return missing(xtermMissing, name);
    case KeyEncoding::ModifyOtherKeys:
      return missing(modifyOtherKeysMissing, name);
    case KeyEncoding::Kitty:
      return std::nullopt;
    case KeyEncoding::LinuxConsole:
      return missing(linuxMissing, name);
  }
  return std::nullopt;
}

}  // namespace

std::string_view encodingName(KeyEncoding encoding) {
  switch (encoding) {
    case KeyEncoding::Xterm:
      return "xterm";
    case KeyEncoding::ModifyOtherKeys:
      return "modify_other_keys";
    case KeyEncoding::Kitty:
      return "kitty";
    case KeyEncoding::Rxvt:
      return "rxvt";
    case KeyEncoding::LinuxConsole:
      return "linux_console";
  }
  return "?";
}

EncodedKey encodeKey(KeyEncoding encoding, std::string_view name) {
  if (const auto bytes = ownBytes(encoding, name)) return sent(*bytes);
  // This must come before the fallback to xtermKeys, which has bytes for some keys that this
  // encoding cannot send.
  if (const auto reason = whyMissing(encoding, name)) {
    return EncodedKey{std::nullopt,
                      std::string(encodingName(encoding)) + " " + std::string(*reason), false};
  }
  if (const auto bytes = letterKey(encoding, name)) return sent(*bytes);
  // Reached only without an own entry: kitty has one for both names, modifyOtherKeys one for
  // Ctrl-[ but none for Esc.
  if (name == "Esc" || name == "Ctrl-[") return sent("\x1b");
  if (const auto bytes = lookUp(xtermKeys, name)) return sent(*bytes);
  return EncodedKey{std::nullopt, "no bytes known for " + std::string(name), false};
}

std::string encodeTyped(std::string_view codes) {
  std::string bytes;
  for (char code : codes) {
    // The cast keeps the index positive where char is signed: code 0x82 would otherwise become
    // -126.
    appendUtf8(bytes, pc::cp437CodePoints[static_cast<std::uint8_t>(code)]);
  }
  return bytes;
}

}  // namespace quorvath::testing
