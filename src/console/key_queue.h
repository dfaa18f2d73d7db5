#pragma once
// The PC's queue of typed keys, filled from the host's keyboard, and the rules the console keeps
// over it: keys are taken in the order typed, except Pause and Ctrl-PrtSc, which act wherever
// they stand; a Pause holds until a further key, which it swallows; a wait can ask for a key
// pressed after it began, which the keys already queued are not.
//
// A paste can put hundreds of thousands of keys in the queue at once, and line input looks for
// the console keys before every key it takes: the queue keeps where its console keys stand as
// they arrive, so that every operation costs the same whatever the length of the queue.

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
  bool consoleKeyWaiting();
  // Ends the hold of a Pause just taken, by takeConsoleKey() or takeKey(): swallows the first
  // key pressed after that Pause, waiting for one if none has come yet. Keys typed before the
  // Pause keep their place. False when no key can come any more. The keyboard is told when the
  // hold begins and ends.
  bool swallowKeyAfterPause();

  // Keys typed and not taken yet, as far as they have arrived.
  std::size_t queued() const { return waiting_; }

 private:
  // A key taken out of the middle of the queue leaves its slot behind, marked taken, until the
  // slots before it have gone: nothing behind it moves.
  struct Slot {
    Key key;
    bool taken = false;
  };

  void takeArrived();
  void dropTakenConsoleKeys();
  // Every key ever queued has a number, in the order typed; the slots hold a run of them.
  std::uint64_t firstNumber() const { return arrived_ - slots_.size(); }
  Slot& slotOf(std::uint64_t number) { return slots_[number - firstNumber()]; }
  void take(std::uint64_t number);
  void dropTakenSlots();
  // The number of the first key still queued from `number` on, if one has arrived.
  std::optional<std::uint64_t> firstWaitingFrom(std::uint64_t number);

  Keyboard& keyboard_;
  Clock& clock_;
  std::deque<Slot> slots_;
  std::deque<Key> arrivals_;  // handed over by the keyboard, not queued yet
  // The numbers of the console keys queued, in order; those taken since stay until looked at.
  std::deque<std::uint64_t> consoleKeys_;
  std::size_t waiting_ = 0;    // slots not taken
  std::uint64_t arrived_ = 0;  // keys ever queued
  // The number of the first key that may end the hold of the last console key taken.
  std::uint64_t afterConsoleKey_ = 0;
};

}  // namespace quorvath::console
