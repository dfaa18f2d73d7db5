#include "console/key_queue.h"

#include <algorithm>

#include "console/console_keys.h"

namespace quorvath::console {

void KeyQueue::takeArrived() {
  keyboard_.takeArrivedKeys(arrivals_);
  for (const Key key : arrivals_) {
    if (isConsoleKey(key)) consoleKeys_.push_back(arrived_);
    slots_.push_back(Slot{key});
    ++arrived_;
  }
  waiting_ += arrivals_.size();
  arrivals_.clear();
}

void KeyQueue::take(std::uint64_t number) {
  slotOf(number).taken = true;
  --waiting_;
  dropTakenSlots();
}

void KeyQueue::dropTakenSlots() {
  while (!slots_.empty() && slots_.front().taken) slots_.pop_front();
}

std::optional<std::uint64_t> KeyQueue::firstWaitingFrom(std::uint64_t number) {
  // The slots passed over here are the console keys and swallowed keys taken out of the middle
  // of the queue; each of them lies before every key behind the console key last taken, so the
  // search is short.
  for (std::uint64_t at = std::max(number, firstNumber()); at < arrived_; ++at) {
    if (!slotOf(at).taken) return at;
  }
  return std::nullopt;
}

// A key already queued answers without asking the host: what has arrived meanwhile comes
// behind it, and the next look for a console key fetches it.
bool KeyQueue::keyWaiting() {
  if (waiting_ == 0) takeArrived();
  return waiting_ > 0;
}

std::optional<Key> KeyQueue::takeKey() {
  if (waiting_ == 0) takeArrived();
  while (waiting_ == 0) {
    if (keyboard_.ended() || !keyboard_.waitForKey(std::nullopt)) return std::nullopt;
    takeArrived();
  }
  const std::uint64_t number = firstNumber();  // taken slots never stay first in line
  const Key key = slotOf(number).key;
  if (isConsoleKey(key)) afterConsoleKey_ = number + 1;
  take(number);
  return key;
}

bool KeyQueue::waitForNewKey(std::optional<Instant> deadline) {
  takeArrived();
  const std::uint64_t before = arrived_;
  while (arrived_ == before) {
    if (!keyboard_.waitForKey(deadline)) return false;
    takeArrived();
  }
  return true;
}

void KeyQueue::discardKeys() {
  // A look of its own: the keyboard may have spared one just now, and a key typed since then
  // has been typed before the discard.
  keyboard_.waitForKey(clock_.now());
  takeArrived();
  slots_.clear();
  consoleKeys_.clear();
  waiting_ = 0;
}

// Console keys taken in line, or swallowed by a Pause, leave their numbers behind.
void KeyQueue::dropTakenConsoleKeys() {
  while (!consoleKeys_.empty() &&
         (consoleKeys_.front() < firstNumber() || slotOf(consoleKeys_.front()).taken)) {
    consoleKeys_.pop_front();
  }
}

bool KeyQueue::consoleKeyWaiting() {
  takeArrived();
  dropTakenConsoleKeys();
  return !consoleKeys_.empty();
}

std::optional<Key> KeyQueue::takeConsoleKey() {
  if (!consoleKeyWaiting()) return std::nullopt;
  const std::uint64_t number = consoleKeys_.front();
  const Key key = slotOf(number).key;
  afterConsoleKey_ = number + 1;
  take(number);
  return key;
}

bool KeyQueue::swallowKeyAfterPause() {
  struct Hold {
    explicit Hold(Keyboard& held) : keyboard(held) { keyboard.holding(true); }
    ~Hold() { keyboard.holding(false); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    Keyboard& keyboard;
  } hold{keyboard_};
  takeArrived();
  std::optional<std::uint64_t> next = firstWaitingFrom(afterConsoleKey_);
  while (!next) {
    if (!keyboard_.waitForKey(std::nullopt)) return false;
    takeArrived();
    next = firstWaitingFrom(afterConsoleKey_);
  }
  take(*next);
  return true;
}

}  // namespace quorvath::console
