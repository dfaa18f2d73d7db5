#include "web/key_stream.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "web/page.h"

namespace quorvath::web {
namespace {

using console::ExtendedKey;
using console::Instant;
using console::Key;
using namespace std::chrono_literals;

// One input as the page queues it: a byte string from xterm.js, or a key event's code.
struct Input {
  std::string bytes;
  std::uint16_t eventCode = 0;
};

std::vector<std::uint16_t> codesOf(const std::vector<Input>& inputs) {
  std::vector<std::uint16_t> codes;
  for (const Input& input : inputs) {
    if (input.eventCode != 0) codes.push_back(input.eventCode);
    for (const char byte : input.bytes) codes.push_back(static_cast<unsigned char>(byte));
  }
  return codes;
}

std::vector<Key> keysAfter(KeyStream& stream) {
  std::vector<Key> keys(stream.keys().begin(), stream.keys().end());
  stream.keys().clear();
  return keys;
}

Key ch(std::uint8_t code) {
  return Key::character(code);
}
Key ext(ExtendedKey key) {
  return Key::extended(key);
}

using pc::ConsoleKey;
using pc::NamedKey;

// Key events as the page queues them: a named key by its place in page::namedKeys, a console
// key, a typewriter key by its character; each with modifier bits.
Input named(NamedKey key, std::uint16_t modifiers = 0) {
  unsigned place = 0;
  while (page::namedKeys[place] != key) ++place;
  return {"", page::eventCode(page::namedKeyBase, place, modifiers)};
}
Input console(ConsoleKey key, std::uint16_t modifiers = 0) {
  return {"", page::eventCode(page::consoleKeyBase, static_cast<unsigned>(key), modifiers)};
}
Input typewriter(char character, std::uint16_t modifiers) {
  return {"", page::eventCode(page::characterKeyBase, static_cast<unsigned>(character), modifiers)};
}

const Input pause = console(ConsoleKey::Pause);
const Input ctrlBreak = console(ConsoleKey::Pause, page::ctrlBit);

TEST(KeyStream, TurnsWhatThePageQueuedIntoKeysInTheOrderTyped) {
  struct Case {
    const char* name;
    std::vector<Input> inputs;
    std::vector<Key> keys;
  };
  const std::vector<Case> cases = {
      {"typed characters and Enter", {{"6\r"}}, {ch('6'), ch('\r')}},
      {"xterm.js's Ctrl-Left and Del",
       {{"\x1b[1;5D\x1b[3~"}},
       {ext(ExtendedKey::CtrlLeft), ext(ExtendedKey::Delete)}},
      {"a typed UTF-8 letter is its code page 437 character", {{"\xc3\xa9"}}, {ch(0x82)}},
      {"Pause between two characters",
       {{"1"}, pause, {"x"}},
       {ch('1'), ext(ExtendedKey::Pause), ch('x')}},
      {"Ctrl-Break from its key event", {ctrlBreak}, {ext(ExtendedKey::CtrlBreak)}},
      {"Ctrl-PrtSc from its key event",
       {console(ConsoleKey::PrintScreen, page::ctrlBit)},
       {ext(ExtendedKey::CtrlPrintScreen)}},
      {"PrtSc alone queues nothing", {{"1"}, console(ConsoleKey::PrintScreen)}, {ch('1')}},
      {"Ctrl-6 is Ctrl-^", {typewriter('6', page::ctrlBit)}, {ch(30)}},
      {"Ctrl-Shift-- is Ctrl-_", {typewriter('-', page::ctrlBit | page::shiftBit)}, {ch(31)}},
      // A key event ends the bytes before it: an Esc waiting for more is an Esc.
      {"an Esc right before a Pause", {{"\x1b"}, pause}, {ch(27), ext(ExtendedKey::Pause)}},
      {"a code the page does not define", {{"", 300}, {"a"}}, {ch('a')}},
      {"a code past the last named key",
       {{"", page::eventCode(page::namedKeyBase, std::size(page::namedKeys), 0)}, {"a"}},
       {ch('a')}},
      // The keys whose bytes xterm.js makes ambiguous, exact from their events.
      {"Ctrl-Enter is Ctrl-J", {named(NamedKey::Enter, page::ctrlBit)}, {ch('\n')}},
      {"Ctrl-Backspace is character 127", {named(NamedKey::Backspace, page::ctrlBit)}, {ch(0x7F)}},
      {"Shift-Tab", {named(NamedKey::Tab, page::shiftBit)}, {ext(ExtendedKey::ShiftTab)}},
      {"Alt-Enter", {named(NamedKey::Enter, page::altBit)}, {ext(ExtendedKey::Other)}},
      {"Ctrl-Shift-Home is Ctrl-Home",
       {named(NamedKey::Home, page::ctrlBit | page::shiftBit)},
       {ext(ExtendedKey::CtrlHome)}},
      {"F12", {named(NamedKey::F12)}, {ext(ExtendedKey::F12)}},
      // An Esc from its event needs no wait: nothing can follow it as part of a sequence.
      {"Esc from its event, then typed text", {named(NamedKey::Escape), {"7"}}, {ch(27), ch('7')}},
      {"a named key between bytes keeps its place",
       {{"1"}, named(NamedKey::Left), {"2"}, named(NamedKey::Enter)},
       {ch('1'), ext(ExtendedKey::Left), ch('2'), ch('\r')}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyStream stream;
    stream.add(codesOf(c.inputs), Instant{0});
    stream.decide(Instant{0});
    EXPECT_EQ(keysAfter(stream), c.keys);
    EXPECT_EQ(stream.decisionDue(), std::nullopt);
  }
}

// The lone Esc waits for quiet as on every terminal (terminal::KeyBytes); the stream passes its
// moment on to the keyboard's waits.
TEST(KeyStream, SaysWhenALoneEscWillBeDecided) {
  KeyStream stream;
  const Instant typedAt{1s};
  stream.add(codesOf({{"\x1b"}}), typedAt);
  ASSERT_EQ(stream.decisionDue(), typedAt + terminal::escapeTimeout);
  stream.decide(typedAt + terminal::escapeTimeout - 1ms);
  EXPECT_TRUE(keysAfter(stream).empty());
  stream.decide(typedAt + terminal::escapeTimeout);
  EXPECT_EQ(keysAfter(stream), std::vector<Key>{ch(27)});
  EXPECT_EQ(stream.decisionDue(), std::nullopt);
}

}  // namespace
}  // namespace quorvath::web
