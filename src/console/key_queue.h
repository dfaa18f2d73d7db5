#pragma once
// The PC's queue of typed keys, filled from the host's keyboard, and the rules the console keeps
// over it: keys are taken in the order typed, except Pause and Ctrl-PrtSc, which act wherever
// they stand; a Pause holds until a further key, which it swallows; a wait can ask for a key
// pressed after it began, which the keys already queued are not.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

#include "console/key.h"
#include "console/ports.h"

namespace quorvath::console {

class KeyQueue {
 public:
  KeyQueue(Keyboard& keyboard, Clock& clock) : keyboard_(keyboard), clock_(clock) {}

  bool keyWaiting();
  // Waits for the next key; nothing once the input has ended.
  std::optional<Key> takeKey();
  // Waits until a key is pressed after this call began (keys already queued do not count), or
  // until the deadline (none: no limit). The key stays queued. False at the deadline, or when no
  // key can come any more.
  bool waitForNewKey(std::optional<Instant> deadline);
  // Everything typed so far goes, however recent.
  void discardKeys();
  // Takes the first Pause or Ctrl-PrtSc key from the queue, leaving the others in order. These
  // two act whenever the program looks for them, not only when they are next in line.
  std::optional<Key> takeConsoleKey();
  // Ends the hold of a Pause just taken, by takeConsoleKey() or takeKey(): swallows the first
  // key pressed after that Pause, waiting for one if none has come yet. Keys typed before the
  // Pause keep their place. False when no key can come any more.
  bool swallowKeyAfterPause();

  // Keys typed and not taken yet, as far as they have arrived.
  std::size_t queued() const { return keys_.size(); }

 private:
  void takeArrived();

  Keyboard& keyboard_;
  Clock& clock_;
  std::deque<Key> keys_;
  std::uint64_t arrived_ = 0;        // keys ever queued
  std::size_t consoleKeyPlace_ = 0;  // where in the queue the last console key was taken
};

}  // namespace quorvath::console
