/*
 * Checks decodeKey, which takes the bytes at the front of the input and the time the terminal has
 * been quiet, and answers with a key, a sequence to ignore, or a request for more bytes. Small
 * builders write down the expected results, and decodeStream plays the part of a reader that
 * appends pieces, removes what was decoded and finally lets the quiet time pass. Most tables go
 * through checkCases, which tries each sequence whole, cut short, followed by typing and split
 * into single bytes. Separate tests cover broken UTF-8, the quiet time and the options.
 */
#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace quorvath::terminal {

// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it has to sit in
// the namespace of Decoded. Inside the unnamed namespace it would not be found.
void PrintTo(const Decoded& decoded, std::ostream* out) {
  switch (decoded.outcome) {
    case DecodeOutcome::NeedMore:
      *out << "need more";
      return;
    case DecodeOutcome::Ignored:
      *out << "ignored " << decoded.length << " bytes";
      return;
    case DecodeOutcome::Key:
      // A key holds either a character code or an extended key, so the kind is tested before one
      // of the two is read.
      if (decoded.key.isCharacter()) {
        *out << "character " << int{decoded.key.code()};
      } else {
        *out << "extended key " << static_cast<int>(decoded.key.extendedKey());
      }
      *out << " from " << decoded.length << " bytes";
  }
}

namespace {

using console::ExtendedKey;
using console::Key;
using namespace std::chrono_literals;

// The span borrows from text. A temporary string passed through decode lives until the full
// expression ends, which is long enough for the call.
std::span<const std::uint8_t> bytesOf(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// A quiet time of 0 means the bytes have only just arrived, so by default nothing is decided by
// waiting.
Decoded decode(const std::string& text, std::chrono::nanoseconds quiet = 0ms,
               const DecoderOptions& options = {}) {
  return decodeKey(bytesOf(text), quiet, options);
}

Decoded key(ExtendedKey k, std::size_t length) {
  return Decoded{DecodeOutcome::Key, Key::extended(k), length};
}
Decoded character(std::uint8_t code, std::size_t length) {
  return Decoded{DecodeOutcome::Key, Key::character(code), length};
}
// An ignored result has no key to report. Other fills the field, so each expected value of this
// kind carries the same key and differs only in its length.
Decoded ignored(std::size_t length) {
  return Decoded{DecodeOutcome::Ignored, Key::extended(ExtendedKey::Other), length};
}
// A default-made Decoded stands for the request for more bytes.
constexpr Decoded needMore{};

// What a keyboard gets from a stream of bytes arriving in the given pieces, each decoded as soon
// as it arrives, and the tail decided once the terminal has been quiet.
std::vector<Decoded> decodeStream(const std::vector<std::string>& pieces,
                                  const DecoderOptions& options = {}) {
  std::vector<Decoded> keys;
  std::string pending;
  // Takes keys off the front of pending until the decoder asks for more. Empty input gives that
  // answer too, at whatever quiet time, and that is what ends the loop once all bytes are used up.
  const auto run = [&](std::chrono::nanoseconds quiet) {
    for (;;) {
      const Decoded d = decode(pending, quiet, options);
      if (d.outcome == DecodeOutcome::NeedMore) return;
      // A length of 0 would loop forever, and one past the end would be hidden by erase, which
      // stops at the end of the string. Either is reported as a failure and the input dropped.
      if (d.length == 0 || d.length > pending.size()) {
        ADD_FAILURE() << "decoded " << d.length << " of " << pending.size() << " bytes";
        pending.clear();
        return;
      }
      // Ignored sequences are recorded as well as keys, so a test can see how many bytes each one
      // swallowed.
      keys.push_back(d);
      pending.erase(0, d.length);
    }
  };
  for (const std::string& piece : pieces) {
    pending += piece;
    run(0ms);
  }
  // The same quiet time applies to each round of the loop, so a tail of several undecided keys is
  // worked off completely. Options with an escapeTimeout longer than this constant would leave an
  // Esc undecided and trip the next check.
  run(escapeTimeout);
  if (!pending.empty()) ADD_FAILURE() << "bytes left over after the quiet time";
  return keys;
}

std::vector<std::string> oneByteAtATime(const std::string& bytes) {
  std::vector<std::string> pieces;
  // The two arguments are a count and a character, making a string of length one even for a zero
  // byte.
  for (char c : bytes) pieces.emplace_back(1, c);
  return pieces;
}

// The length in expected counts bytes with the Esc as one of them, so ESC [ A is 3 and ESC [ 1 ; 5
// D is 6.
struct Case {
  const char* dialect;
  std::string bytes;
  Decoded expected;  // the whole sequence
};

// Every sequence is checked whole, with typing right behind it, and fed one byte at a time.
void checkCases(const std::vector<Case>& cases, const DecoderOptions& options = {}) {
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dialect) + ": " + ::testing::PrintToString(c.bytes));
    // With no quiet time, a complete sequence must be recognised by its own bytes and not by a
    // pause after it.
    EXPECT_EQ(decode(c.bytes, 0ms, options), c.expected);
    // The x must neither change the result nor be counted in its length.
    EXPECT_EQ(decode(c.bytes + "x", 0ms, options), c.expected);
    // Each proper prefix has to ask for more. Deciding early on ESC [ 1, for example, would turn
    // the rest of ESC [ 1 ; 5 D into typed characters.
    for (std::size_t cut = 1; cut < c.bytes.size(); ++cut) {
      EXPECT_EQ(decode(c.bytes.substr(0, cut), 0ms, options), needMore) << "first " << cut;
    }
    const std::vector<Decoded> whole = decodeStream({c.bytes + "x"}, options);
    // How the bytes are cut into reads must not influence the keys that come out.
    EXPECT_EQ(decodeStream(oneByteAtATime(c.bytes + "x"), options), whole);
    // A key or an ignored sequence makes one entry and the x a second. Being an ASSERT, a wrong
    // count leaves this function and skips the remaining cases of the table; it also keeps back()
    // away from an empty vector.
    ASSERT_EQ(whole.size(), c.expected.outcome == DecodeOutcome::Key ||
                                    c.expected.outcome == DecodeOutcome::Ignored
                                ? 2u
                                : 1u);
    EXPECT_EQ(whole.back(), character('x', 1));
  }
}

// Several spellings lead to one key: Home arrives as ESC [ H, ESC O H, ESC [ 1 ~ or ESC [ 7 ~. All
// of them have to work without the decoder being told which terminal is in use.
TEST(KeyDecoder, CursorAndEditingKeysOfEveryDialect) {
  checkCases({
      {"xterm", "\x1b[A", key(ExtendedKey::Up, 3)},
      {"xterm", "\x1b[B", key(ExtendedKey::Down, 3)},
      {"xterm", "\x1b[C", key(ExtendedKey::Right, 3)},
      {"xterm", "\x1b[D", key(ExtendedKey::Left, 3)},
      {"xterm app", "\x1bOA", key(ExtendedKey::Up, 3)},
      {"xterm app", "\x1bOB", key(ExtendedKey::Down, 3)},
      {"xterm app", "\x1bOC", key(ExtendedKey::Right, 3)},
      {"xterm app", "\x1bOD", key(ExtendedKey::Left, 3)},
      {"xterm", "\x1b[H", key(ExtendedKey::Home, 3)},
      {"xterm", "\x1b[F", key(ExtendedKey::End, 3)},
      {"xterm app", "\x1bOH", key(ExtendedKey::Home, 3)},
      {"xterm app", "\x1bOF", key(ExtendedKey::End, 3)},
      {"xterm", "\x1b[2~", key(ExtendedKey::Insert, 4)},
      {"xterm", "\x1b[3~", key(ExtendedKey::Delete, 4)},
      {"xterm", "\x1b[5~", key(ExtendedKey::PageUp, 4)},
      {"xterm", "\x1b[6~", key(ExtendedKey::PageDown, 4)},
      {"xterm", "\x1b[Z", key(ExtendedKey::ShiftTab, 3)},
      {"linux, tmux, screen", "\x1b[1~", key(ExtendedKey::Home, 4)},
      {"linux, tmux, screen", "\x1b[4~", key(ExtendedKey::End, 4)},
      {"rxvt", "\x1b[7~", key(ExtendedKey::Home, 4)},
      {"rxvt", "\x1b[8~", key(ExtendedKey::End, 4)},
  });
}

// The second parameter is 1 plus a sum of bits: Shift 1, Alt 2, Ctrl 4, Meta 8. So 5 is Ctrl and 6
// is Ctrl with Shift, which gives the same key as Ctrl alone. A lone Shift is dropped from cursor
// and editing keys, while Alt or Meta, or Ctrl on a key with no Ctrl form here, gives Other. In
// the rxvt rows the last byte carries the modifier instead: ^ for Ctrl, $ for Shift and @ for
// both.
TEST(KeyDecoder, CtrlAndShiftForms) {
  checkCases({
      {"xterm", "\x1b[1;5D", key(ExtendedKey::CtrlLeft, 6)},
      {"xterm", "\x1b[1;5C", key(ExtendedKey::CtrlRight, 6)},
      {"xterm", "\x1b[1;5H", key(ExtendedKey::CtrlHome, 6)},
      {"xterm", "\x1b[1;5F", key(ExtendedKey::CtrlEnd, 6)},
      {"xterm", "\x1b[5;5~", key(ExtendedKey::CtrlPageUp, 6)},
      {"xterm", "\x1b[6;5~", key(ExtendedKey::CtrlPageDown, 6)},
      {"xterm Ctrl-Shift", "\x1b[1;6D", key(ExtendedKey::CtrlLeft, 6)},
      {"xterm Ctrl-Up", "\x1b[1;5A", key(ExtendedKey::Other, 6)},
      {"xterm Ctrl-Ins", "\x1b[2;5~", key(ExtendedKey::Other, 6)},
      {"xterm Shift-Left", "\x1b[1;2D", key(ExtendedKey::Left, 6)},
      {"xterm Shift-End", "\x1b[1;2F", key(ExtendedKey::End, 6)},
      {"xterm Shift-Del", "\x1b[3;2~", key(ExtendedKey::Delete, 6)},
      {"xterm Alt-Left", "\x1b[1;3D", key(ExtendedKey::Other, 6)},
      {"xterm Meta-Left", "\x1b[1;9D", key(ExtendedKey::Other, 6)},
      {"rxvt Ctrl-arrows", "\x1bOd", key(ExtendedKey::CtrlLeft, 3)},
      {"rxvt Ctrl-arrows", "\x1bOc", key(ExtendedKey::CtrlRight, 3)},
      {"rxvt Ctrl-Up", "\x1bOa", key(ExtendedKey::Other, 3)},
      {"rxvt Shift-arrows", "\x1b[d", key(ExtendedKey::Left, 3)},
      {"rxvt Shift-arrows", "\x1b[c", key(ExtendedKey::Right, 3)},
      {"rxvt Shift-arrows", "\x1b[a", key(ExtendedKey::Up, 3)},
      {"rxvt Shift-arrows", "\x1b[b", key(ExtendedKey::Down, 3)},
      {"rxvt", "\x1b[7^", key(ExtendedKey::CtrlHome, 4)},
      {"rxvt", "\x1b[8^", key(ExtendedKey::CtrlEnd, 4)},
      {"rxvt", "\x1b[5^", key(ExtendedKey::CtrlPageUp, 4)},
      {"rxvt", "\x1b[6^", key(ExtendedKey::CtrlPageDown, 4)},
      {"rxvt Ctrl-Shift", "\x1b[7@", key(ExtendedKey::CtrlHome, 4)},
      {"rxvt Shift-Ins", "\x1b[2$", key(ExtendedKey::Insert, 4)},
      {"rxvt Shift-Home", "\x1b[7$", key(ExtendedKey::Home, 4)},
      {"old terminals", "\x1bO5D", key(ExtendedKey::CtrlLeft, 4)},
      {"old terminals", "\x1b[5D", key(ExtendedKey::CtrlLeft, 4)},
      {"kitty sub-parameters", "\x1b[1;5:1D", key(ExtendedKey::CtrlLeft, 8)},
  });
}

// The numbers before the tilde have gaps: F5 is 15 but F6 is 17, and F10 is 21 but F11 is 23, so
// they cannot be computed from one offset. In the linux forms the second [ would normally end a
// CSI sequence; the decoder must wait for one more letter there. Function keys with a modifier
// become Other, not the plain key.
TEST(KeyDecoder, FunctionKeys) {
  checkCases({
      {"xterm", "\x1bOP", key(ExtendedKey::F1, 3)},
      {"xterm", "\x1bOQ", key(ExtendedKey::F2, 3)},
      {"xterm", "\x1bOR", key(ExtendedKey::F3, 3)},
      {"xterm", "\x1bOS", key(ExtendedKey::F4, 3)},
      {"xterm", "\x1b[15~", key(ExtendedKey::F5, 5)},
      {"xterm", "\x1b[17~", key(ExtendedKey::F6, 5)},
      {"xterm", "\x1b[18~", key(ExtendedKey::F7, 5)},
      {"xterm", "\x1b[19~", key(ExtendedKey::F8, 5)},
      {"xterm", "\x1b[20~", key(ExtendedKey::F9, 5)},
      {"xterm", "\x1b[21~", key(ExtendedKey::F10, 5)},
      {"xterm", "\x1b[23~", key(ExtendedKey::F11, 5)},
      {"xterm", "\x1b[24~", key(ExtendedKey::F12, 5)},
      {"rxvt, PuTTY", "\x1b[11~", key(ExtendedKey::F1, 5)},
      {"rxvt, PuTTY", "\x1b[12~", key(ExtendedKey::F2, 5)},
      {"rxvt, PuTTY", "\x1b[13~", key(ExtendedKey::F3, 5)},
      {"rxvt, PuTTY", "\x1b[14~", key(ExtendedKey::F4, 5)},
      {"linux", "\x1b[[A", key(ExtendedKey::F1, 4)},
      {"linux", "\x1b[[B", key(ExtendedKey::F2, 4)},
      {"linux", "\x1b[[C", key(ExtendedKey::F3, 4)},
      {"linux", "\x1b[[D", key(ExtendedKey::F4, 4)},
      {"linux", "\x1b[[E", key(ExtendedKey::F5, 4)},
      {"xterm bare CSI P", "\x1b[P", key(ExtendedKey::F1, 3)},
      {"xterm Shift-F1", "\x1b[1;2P", key(ExtendedKey::Other, 6)},
      {"xterm Ctrl-F5", "\x1b[15;5~", key(ExtendedKey::Other, 7)},
      {"linux Shift-F3", "\x1b[25~", key(ExtendedKey::Other, 5)},
      {"rxvt Ctrl-F1", "\x1b[11^", key(ExtendedKey::Other, 5)},
      {"rxvt Shift-F11", "\x1b[23$", key(ExtendedKey::Other, 5)},
  });
}

// For the digits, the star, the point and Enter the final letter lies 0x40 above the character: p
// is 0x70 and 0 is 0x30, M is 0x4D and Enter is 0x0D. The equals sign, sent as X, does not follow
// that rule.
TEST(KeyDecoder, KeypadInApplicationMode) {
  checkCases({
      {"keypad Enter", "\x1bOM", character(13, 3)},
      {"keypad 0", "\x1bOp", character('0', 3)},
      {"keypad 9", "\x1bOy", character('9', 3)},
      {"keypad *", "\x1bOj", character('*', 3)},
      {"keypad .", "\x1bOn", character('.', 3)},
      {"keypad =", "\x1bOX", character('=', 3)},
      {"keypad 5", "\x1bOE", key(ExtendedKey::Other, 3)},
      {"keypad 5, normal mode", "\x1b[E", key(ExtendedKey::Other, 3)},
  });
}

// An Esc directly before a complete key makes one Other key that covers both, so ESC ESC [ D has
// length 4. After ESC ESC alone the decoder still has to wait, since an arrow sequence may follow.
TEST(KeyDecoder, AltAsAnEscPrefix) {
  // The Option-Left literal is written in two parts because a hex escape takes all hex digits that
  // follow, and the b would become part of it.
  checkCases({
      {"Alt-x", "\x1bx", key(ExtendedKey::Other, 2)},
      {"macOS Option-Left",
       "\x1b"
       "b",
       key(ExtendedKey::Other, 2)},
      {"Alt-Enter", "\x1b\r", key(ExtendedKey::Other, 2)},
      {"Alt-Backspace", "\x1b\x7f", key(ExtendedKey::Other, 2)},
      {"Alt-e-acute", "\x1b\xc3\xa9", key(ExtendedKey::Other, 3)},
      {"rxvt Alt-Left", "\x1b\x1b[D", key(ExtendedKey::Other, 4)},
      {"rxvt Alt-F1", "\x1b\x1bOP", key(ExtendedKey::Other, 4)},
  });
}

// xterm's modifyOtherKeys (CSI 27;m;code~) and the kitty keyboard protocol (CSI code;m u, the
// form of xterm's formatOtherKeys too) name the key exactly: these are the PC's keys.
TEST(KeyDecoder, EnhancedFormsNameThePcKey) {
  // Caps Lock adds 64 and Num Lock 128 to the modifier bits, and both are dropped. In ESC [ 120 ;
  // 133 u, 133 - 1 is 128 + 4, so Ctrl remains and x, 120, becomes 24. A colon starts
  // sub-parameters: in 99:67:99 the first number is the key, and in 5:2 the second is the event, a
  // repeat. A third parameter gives the text, so 97;2;65 is A. Lock and modifier keys pressed
  // alone are ignored, while keys without a PC equivalent here, such as F13, give Other.
  checkCases({
      {"modifyOtherKeys Ctrl-Enter", "\x1b[27;5;13~", character(10, 10)},
      {"kitty Ctrl-Enter", "\x1b[13;5u", character(10, 7)},
      {"modifyOtherKeys Ctrl-Backspace", "\x1b[27;5;127~", character(127, 11)},
      {"modifyOtherKeys Ctrl-Backspace, ^H terminal", "\x1b[27;5;8~", character(127, 9)},
      {"kitty Ctrl-Backspace", "\x1b[127;5u", character(127, 8)},
      {"modifyOtherKeys Shift-Enter", "\x1b[27;2;13~", character(13, 10)},
      {"kitty Enter", "\x1b[13u", character(13, 5)},
      {"kitty Alt-Enter", "\x1b[13;3u", key(ExtendedKey::Other, 7)},
      {"kitty Esc", "\x1b[27u", character(27, 5)},
      {"kitty Ctrl-Esc", "\x1b[27;5u", character(27, 7)},
      {"kitty Tab", "\x1b[9u", character(9, 4)},
      {"kitty Shift-Tab", "\x1b[9;2u", key(ExtendedKey::ShiftTab, 6)},
      {"modifyOtherKeys Ctrl-Tab", "\x1b[27;5;9~", key(ExtendedKey::Other, 9)},
      {"kitty Backspace", "\x1b[127u", character(8, 6)},
      {"kitty Ctrl-C", "\x1b[99;5u", character(3, 7)},
      {"kitty Ctrl-Shift-C", "\x1b[99;6u", character(3, 7)},
      {"modifyOtherKeys Ctrl-C", "\x1b[27;5;99~", character(3, 10)},
      {"modifyOtherKeys Ctrl-Shift-A", "\x1b[27;6;65~", character(1, 10)},
      {"kitty Ctrl-[", "\x1b[91;5u", character(27, 7)},
      {"kitty Ctrl-\\", "\x1b[92;5u", character(28, 7)},
      {"kitty Ctrl-]", "\x1b[93;5u", character(29, 7)},
      {"kitty Ctrl-^ as Ctrl-Shift-6", "\x1b[54;6u", character(30, 7)},
      {"modifyOtherKeys Ctrl-^", "\x1b[27;6;94~", character(30, 10)},
      {"kitty Ctrl-_ as Ctrl-Shift-minus", "\x1b[45;6u", character(31, 7)},
      {"kitty Ctrl-2 is no character", "\x1b[50;5u", key(ExtendedKey::Other, 7)},
      {"kitty Ctrl-1 is no key of line input", "\x1b[49;5u", key(ExtendedKey::Other, 7)},
      {"kitty Ctrl-Space", "\x1b[32;5u", character(' ', 7)},
      {"kitty Alt-x", "\x1b[120;3u", key(ExtendedKey::Other, 8)},
      {"modifyOtherKeys Alt-x", "\x1b[27;3;120~", key(ExtendedKey::Other, 11)},
      {"kitty Ctrl-Alt-x", "\x1b[120;7u", key(ExtendedKey::Other, 8)},
      {"kitty Super-x", "\x1b[120;9u", key(ExtendedKey::Other, 8)},
      {"kitty Shift-x reported as a key", "\x1b[120;2u", character('X', 8)},
      {"kitty x with Caps Lock and Num Lock", "\x1b[120;193u", character('x', 10)},
      {"kitty Ctrl-x with Num Lock", "\x1b[120;133u", character(24, 10)},
      {"kitty e-acute", "\x1b[233u", character(0x82, 6)},
      {"kitty a character code page 437 lacks", "\x1b[8364u", key(ExtendedKey::Other, 7)},
      {"kitty alternate keys", "\x1b[99:67:99;5u", character(3, 13)},
      {"kitty press and repeat events", "\x1b[99;5:1u", character(3, 9)},
      {"kitty repeat event", "\x1b[99;5:2u", character(3, 9)},
      {"kitty text as code points", "\x1b[97;2;65u", character('A', 10)},
      {"kitty Ctrl-Left with Num Lock", "\x1b[1;133D", key(ExtendedKey::CtrlLeft, 8)},
      {"kitty Pause", "\x1b[57362u", key(ExtendedKey::Pause, 8)},
      {"kitty Ctrl-Pause is Ctrl-Break", "\x1b[57362;5u", key(ExtendedKey::CtrlBreak, 10)},
      {"kitty Ctrl-Scroll Lock is Ctrl-Break", "\x1b[57359;5u", key(ExtendedKey::CtrlBreak, 10)},
      {"kitty Ctrl-Num Lock is Pause", "\x1b[57360;5u", key(ExtendedKey::Pause, 10)},
      {"kitty Ctrl-PrtSc", "\x1b[57361;5u", key(ExtendedKey::CtrlPrintScreen, 10)},
      {"kitty PrtSc alone", "\x1b[57361u", ignored(8)},
      {"kitty Alt-PrtSc is SysRq", "\x1b[57361;7u", ignored(10)},
      {"kitty Num Lock alone", "\x1b[57360u", ignored(8)},
      {"kitty Caps Lock", "\x1b[57358u", ignored(8)},
      {"kitty left Shift alone", "\x1b[57441;2u", ignored(10)},
      {"kitty volume key", "\x1b[57439u", ignored(8)},
      {"kitty F13", "\x1b[57376u", key(ExtendedKey::Other, 8)},
      {"kitty Menu", "\x1b[57363u", key(ExtendedKey::Other, 8)},
      {"kitty keypad 7", "\x1b[57406u", character('7', 8)},
      {"kitty keypad +", "\x1b[57413u", character('+', 8)},
      {"kitty keypad Enter", "\x1b[57414u", character(13, 8)},
      {"kitty keypad Ctrl-Enter", "\x1b[57414;5u", character(10, 10)},
      {"kitty keypad Ctrl-7", "\x1b[57406;5u", key(ExtendedKey::Other, 10)},
      {"kitty keypad Left", "\x1b[57417u", key(ExtendedKey::Left, 8)},
      {"kitty keypad Ctrl-Home", "\x1b[57423;5u", key(ExtendedKey::CtrlHome, 10)},
      {"kitty keypad Delete", "\x1b[57426u", key(ExtendedKey::Delete, 8)},
      {"kitty keypad 5", "\x1b[57427u", key(ExtendedKey::Other, 8)},
      {"kitty keypad 5 in its tilde form", "\x1b[57427~", ignored(8)},
      {"kitty F3 in its tilde form", "\x1b[13~", key(ExtendedKey::F3, 5)},
      {"a number past Unicode", "\x1b[1114112u", ignored(10)},
  });
}

TEST(KeyDecoder, SequencesThatAreNoKeyAreSwallowedWhole) {
  // The length must cover the whole sequence, or its tail would show up as typed text. Event type
  // 3 is a key release; taking it for a key would report each press twice. The twelve-digit
  // parameter does not fit in 32 bits and must not wrap round to a known key number.
  checkCases({
      {"device attributes reply", "\x1b[?1;2c", ignored(7)},
      {"bracketed paste start", "\x1b[200~", ignored(6)},
      {"mode report", "\x1b[?1036;1$y", ignored(11)},
      {"unknown tilde number", "\x1b[99~", ignored(5)},
      {"unknown final", "\x1b[5;3t", ignored(6)},
      {"kitty protocol flags reply", "\x1b[?1u", ignored(5)},
      {"kitty protocol key release", "\x1b[97;5:3u", ignored(9)},
      {"kitty protocol arrow release", "\x1b[1;1:3D", ignored(8)},
      {"no key number", "\x1b[u", ignored(3)},
      {"intermediate byte", "\x1b[2 q", ignored(5)},
      {"unknown SS3", "\x1bO~", ignored(3)},
      {"huge parameter", "\x1b[999999999999~", ignored(15)},
  });
  // A sequence broken off by a control byte ends there; the byte then stands alone.
  EXPECT_EQ(decodeStream({"\x1b[1\x1b[A"}),
            (std::vector<Decoded>{ignored(3), key(ExtendedKey::Up, 3)}));
  // The four bytes ESC [ 1 ; are dropped, but the Enter that cut them short is kept as a key.
  EXPECT_EQ(decodeStream({"\x1b[1;\r"}), (std::vector<Decoded>{ignored(4), character(13, 1)}));
  // Endless parameters are cut off rather than waited for.
  const std::string endless = "\x1b[" + std::string(200, '1');
  // The whole string has 202 bytes. The first 67, Esc and [ with 65 digits, are given up together,
  // and what follows is decoded afresh.
  EXPECT_EQ(decode(endless), ignored(67));
  // The cut has to fall at the same byte whether the digits arrive together or singly.
  EXPECT_EQ(decodeStream({endless}), decodeStream(oneByteAtATime(endless)));
  // At 60 bytes the limit is not reached yet, so a long but unfinished sequence still waits.
  EXPECT_EQ(decode(endless.substr(0, 60)), needMore);
}

// Bytes below 0x20 mostly keep their value as the character code. The two exceptions in this table
// are 7F, which becomes 8 because it is the default Backspace byte, and 00, which becomes Other.
TEST(KeyDecoder, ControlBytesAreCharacters) {
  struct Byte {
    std::uint8_t in;
    Decoded out;
  };
  const Byte cases[] = {
      {0x03, character(3, 1)},   // Ctrl-C: the break key, acted on by line input
      {0x0D, character(13, 1)},  // Enter
      {0x0A, character(10, 1)},  // Ctrl-J, Ctrl-Enter
      {0x09, character(9, 1)},
      {0x1A, character(26, 1)},
      {0x13, character(19, 1)},
      {0x11, character(17, 1)},
      {0x1C, character(28, 1)},
      {0x1D, character(29, 1)},
      {0x7F, character(8, 1)},             // Backspace
      {0x08, character(8, 1)},             // Ctrl-H, and Ctrl-Backspace on xterm
      {0x00, key(ExtendedKey::Other, 1)},  // Ctrl-Space: no character
      {'a', character('a', 1)},
      {'~', character('~', 1)},
  };
  for (const Byte& c : cases) {
    SCOPED_TRACE(int{c.in});
    // Building the string from a count and a character keeps the 0x00 case one byte long; made
    // from a C string it would be empty and ask for more.
    EXPECT_EQ(decode(std::string(1, static_cast<char>(c.in))), c.out);
  }
  // Where the terminal's Backspace sends 08, 7F is Ctrl-Backspace.
  DecoderOptions hBackspace;
  // eraseByte tells the two Backspace bytes apart: with 08 set, 08 still gives 8, but 7F changes
  // from 8 to 127.
  hBackspace.eraseByte = 0x08;
  EXPECT_EQ(decode("\x08", 0ms, hBackspace), character(8, 1));
  EXPECT_EQ(decode("\x7f", 0ms, hBackspace), character(127, 1));
}

// ESC [ P is F1 in the function key table and Pause here. The bytes are identical, so only the
// linuxConsole option can decide between them.
TEST(KeyDecoder, PauseOnlyOnTheLinuxConsole) {
  DecoderOptions console;
  console.linuxConsole = true;
  checkCases({{"linux Pause", "\x1b[P", key(ExtendedKey::Pause, 3)},
              {"linux F1 stays", "\x1b[[A", key(ExtendedKey::F1, 4)}},
             console);
}

// The expected code is the place of the character in code page 437, while the length counts its
// UTF-8 bytes: e acute is C3 A9 and gives 0x82 from 2 bytes. Characters the page lacks still use
// up all their bytes and give one Other key.
TEST(KeyDecoder, Utf8TypingBecomesCodePage437) {
  checkCases({
      {"e acute", "\xc3\xa9", character(0x82, 2)},
      {"C cedilla", "\xc3\x87", character(0x80, 2)},
      {"sharp s", "\xc3\x9f", character(0xE1, 2)},
      {"light shade", "\xe2\x96\x91", character(0xB0, 3)},
      {"pound", "\xc2\xa3", character(0x9C, 2)},
      {"no-break space", "\xc2\xa0", character(0xFF, 2)},
      {"house", "\xe2\x8c\x82", character(0x7F, 3)},
      // A glyph of a control code must not act as that control key (a heart is Ctrl-C).
      {"heart", "\xe2\x99\xa5", key(ExtendedKey::Other, 3)},
      {"euro, not in the code page", "\xe2\x82\xac", key(ExtendedKey::Other, 3)},
      {"emoji", "\xf0\x9f\x98\x80", key(ExtendedKey::Other, 4)},
  });
}

// The table does not fix how many results a broken sequence yields, only that none is a character
// from the upper half of the code page and that the next good byte survives. Passing 0x80 straight
// through, for instance, would type a C cedilla.
TEST(KeyDecoder, BrokenUtf8IsNoCharacter) {
  struct Broken {
    const char* name;
    std::string bytes;
  };
  const Broken cases[] = {
      {"lone continuation", "\x80"},
      {"FF", "\xff"},
      {"overlong", "\xc0\x80"},
      {"overlong 3-byte", "\xe0\x80\x80"},
      {"surrogate", "\xed\xa0\x80"},
      {"past U+10FFFF", "\xf4\x90\x80\x80"},
      {"lead then ASCII",
       "\xe2"
       "a"},
  };
  for (const Broken& c : cases) {
    SCOPED_TRACE(c.name);
    // The z shows that decoding finds its footing again: it must come out as a key of its own, not
    // as part of the broken character.
    const std::vector<Decoded> keys = decodeStream({c.bytes + "z"});
    EXPECT_EQ(decodeStream(oneByteAtATime(c.bytes + "z")), keys);
    ASSERT_FALSE(keys.empty());
    // Adding 1 to i instead of subtracting from the unsigned size leaves out the final z without
    // any risk of wrapping.
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
      // Codes below 0x80 are allowed because an ASCII byte may follow a broken lead byte, as the a
      // after E2 does, and is then typing in its own right.
      const bool noCharacter = keys[i].outcome == DecodeOutcome::Ignored ||
                               keys[i].key == Key::extended(ExtendedKey::Other) ||
                               (keys[i].key.isCharacter() && keys[i].key.code() < 0x80);
      EXPECT_TRUE(noCharacter) << i;
    }
    EXPECT_EQ(keys.back(), character('z', 1));
  }
}

// The limit is inclusive, so 49 ms still waits and 50 ms decides. What the wait yields depends on
// what is there: a lone Esc is the Esc key, ESC [ or ESC O is Alt with that letter, and a sequence
// already holding parameters is ignored, all 5 bytes of ESC [ 1 ; 5. From two Escs one call takes
// only the first.
TEST(KeyDecoder, LoneEscIsDecidedByTheQuietTime) {
  struct Timed {
    const char* name;
    std::string bytes;
    std::chrono::milliseconds quiet;
    Decoded expected;
  };
  const Timed cases[] = {
      {"Esc at 49 ms", "\x1b", 49ms, needMore},
      {"Esc at 50 ms", "\x1b", 50ms, character(27, 1)},
      {"Esc Esc at 49 ms", "\x1b\x1b", 49ms, needMore},
      {"Esc Esc at 50 ms: the first", "\x1b\x1b", 50ms, character(27, 1)},
      {"ESC [ at 49 ms", "\x1b[", 49ms, needMore},
      {"ESC [ at 50 ms: Alt-[", "\x1b[", 50ms, key(ExtendedKey::Other, 2)},
      {"ESC O at 50 ms: Alt-O", "\x1bO", 50ms, key(ExtendedKey::Other, 2)},
      {"half a sequence at 50 ms", "\x1b[1;5", 50ms, ignored(5)},
      {"half a UTF-8 character at 49 ms", "\xe2\x98", 49ms, needMore},
      {"half a UTF-8 character at 50 ms", "\xe2\x98", 50ms, key(ExtendedKey::Other, 2)},
      // A complete key does not wait, however short the quiet.
      {"Esc and a letter at once", "\x1bx", 0ms, key(ExtendedKey::Other, 2)},
      {"a whole sequence", "\x1b[D", 0ms, key(ExtendedKey::Left, 3)},
  };
  for (const Timed& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(decode(c.bytes, c.quiet), c.expected);
  }
  // Esc typed alone, then an arrow after the quiet time: two keys.
  EXPECT_EQ(decodeStream({"\x1b"}), (std::vector<Decoded>{character(27, 1)}));
  // Three Escs in one piece stay undecided at first, then come out one by one in the final quiet
  // round, not as Alt with Esc.
  EXPECT_EQ(decodeStream({"\x1b\x1b\x1b"}),
            (std::vector<Decoded>{character(27, 1), character(27, 1), character(27, 1)}));
}

// The option replaces the default limit: 199 ms, far beyond the usual 50, still waits when 200 is
// asked for.
TEST(KeyDecoder, TheQuietTimeIsTheOptionGiven) {
  DecoderOptions slow;
  slow.escapeTimeout = 200ms;
  EXPECT_EQ(decode("\x1b", 199ms, slow), needMore);
  EXPECT_EQ(decode("\x1b", 200ms, slow), character(27, 1));
}

// Waiting cannot turn nothing into a key. Loops that decode until more is needed, such as the one
// in decodeStream, rely on this answer to stop.
TEST(KeyDecoder, EmptyInputNeedsMore) {
  EXPECT_EQ(decode(""), needMore);
  EXPECT_EQ(decode("", 1s), needMore);
}

// The lengths 1, 3, 1, 2 and 1 add up to the 8 bytes fed, so nothing between the keys is lost or
// read twice. The b right after the arrow stays a plain letter.
TEST(KeyDecoder, TypedTextDecodesCharacterByCharacter) {
  const std::vector<Decoded> keys = decodeStream({"a\x1b[Db\xc3\xa9\r"});
  EXPECT_EQ(keys, (std::vector<Decoded>{character('a', 1), key(ExtendedKey::Left, 3),
                                        character('b', 1), character(0x82, 2), character(13, 1)}));
}

}  // namespace
}  // namespace quorvath::terminal
