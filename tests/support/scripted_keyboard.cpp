/*
 * Plays scripted keys to the program under test, on a virtual clock. The scheduling methods all
 * insert through pressAt into one queue sorted by moment, and the reading methods take from it,
 * moving the clock when a key or a deadline lies ahead. The place of the last console key taken is
 * remembered, so that a pause can swallow the key after it.
 */
#include "support/scripted_keyboard.h"

#include <algorithm>

#include "console/console_keys.h"

namespace quorvath::testing {

using console::Instant;
using console::Key;

void ScriptedKeyboard::type(std::string_view characters) {
  typeAt(clock_.now(), characters);
}

void ScriptedKeyboard::press(Key key) {
  pressAt(clock_.now(), key);
}

void ScriptedKeyboard::pressAt(Instant when, Key key) {
  // Keys stay in the order of their moments; keys of one moment in the order they were given.
  const auto later = std::upper_bound(keys_.begin(), keys_.end(), when,
                                      [](Instant t, const TimedKey& k) { return t < k.when; });
  keys_.insert(later, TimedKey{when, key});
}

void ScriptedKeyboard::typeAt(Instant when, std::string_view characters) {
  for (char c : characters) pressAt(when, Key::character(static_cast<std::uint8_t>(c)));
}

bool ScriptedKeyboard::keyWaiting() {
  return !keys_.empty() && keys_.front().when <= clock_.now();
}

std::optional<Key> ScriptedKeyboard::takeKey() {
  if (keys_.empty()) return std::nullopt;
  clock_.advanceTo(keys_.front().when);
  const Key key = keys_.front().key;
  keys_.pop_front();
  // It came from the front, so the key that followed it is now at index 0.
  if (console::isConsoleKey(key)) consoleKeyPlace_ = 0;
  return key;
}

bool ScriptedKeyboard::waitForNewKey(std::optional<Instant> deadline) {
  const Instant start = clock_.now();
  // Keys already waiting do not count: with the clock at 5, keys at 5 and 9 and a deadline of 7,
  // the clock stops at 7 and the result is false.
  const auto next = std::find_if(keys_.begin(), keys_.end(),
                                 [start](const TimedKey& k) { return k.when > start; });
  if (next != keys_.end() && (!deadline || next->when <= *deadline)) {
    clock_.advanceTo(next->when);
    return true;
  }
  if (deadline) clock_.advanceTo(*deadline);
  return false;
}

void ScriptedKeyboard::discardKeys() {
  while (keyWaiting()) keys_.pop_front();
}

std::optional<Key> ScriptedKeyboard::takeConsoleKey() {
  const Instant now = clock_.now();
  for (auto it = keys_.begin(); it != keys_.end() && it->when <= now; ++it) {
    if (console::isConsoleKey(it->key)) {
      const Key key = it->key;
      // The erase moves the following key into this index, where swallowKeyAfterPause looks for
      // it.
      consoleKeyPlace_ = static_cast<std::size_t>(it - keys_.begin());
      keys_.erase(it);
      return key;
    }
  }
  return std::nullopt;
}

bool ScriptedKeyboard::swallowKeyAfterPause() {
  if (keys_.size() <= consoleKeyPlace_) return false;
  const auto next = keys_.begin() + static_cast<std::ptrdiff_t>(consoleKeyPlace_);
  clock_.advanceTo(next->when);
  keys_.erase(next);
  return true;
}

}  // namespace quorvath::testing
