/*
 * Holds the script as a queue sorted by moment and hands keys over as the virtual clock reaches
 * them. Taking keys leaves the clock alone; waiting moves it but leaves the key in the script for
 * the next take.
 */
#include "support/fakes/scripted_keyboard.h"

#include <algorithm>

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
  // Inserting behind equal moments is what keeps typed text in order, as typeAt gives each
  // character the same moment.
  keys_.insert(later, TimedKey{when, key});
}

void ScriptedKeyboard::typeAt(Instant when, std::string_view characters) {
  for (char c : characters) pressAt(when, Key::character(static_cast<std::uint8_t>(c)));
}

void ScriptedKeyboard::takeArrivedKeys(std::deque<Key>& queue) {
  while (!keys_.empty() && keys_.front().when <= clock_.now()) {
    queue.push_back(keys_.front().key);
    keys_.pop_front();
  }
}

bool ScriptedKeyboard::waitForKey(std::optional<Instant> deadline) {
  if (!keys_.empty() && (!deadline || keys_.front().when <= *deadline)) {
    clock_.advanceTo(keys_.front().when);
    return true;
  }
  // With neither keys nor deadline the wait returns at once.
  if (deadline) clock_.advanceTo(*deadline);
  return false;
}

}  // namespace quorvath::testing
