#include "console/key_queue.h"

#include <algorithm>

#include "console/console_keys.h"

namespace quorvath::console {

void KeyQueue::takeArrived() {
  const std::size_t before = keys_.size();
  keyboard_.takeArrivedKeys(keys_);
  arrived_ += keys_.size() - before;
}

bool KeyQueue::keyWaiting() {
  takeArrived();
  return !keys_.empty();
}

std::optional<Key> KeyQueue::takeKey() {
  takeArrived();
  while (keys_.empty()) {
    if (keyboard_.ended() || !keyboard_.waitForKey(std::nullopt)) return std::nullopt;
    takeArrived();
  }
  const Key key = keys_.front();
  keys_.pop_front();
  if (isConsoleKey(key)) consoleKeyPlace_ = 0;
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
  keys_.clear();
}

std::optional<Key> KeyQueue::takeConsoleKey() {
  takeArrived();
  const auto found = std::find_if(keys_.begin(), keys_.end(), isConsoleKey);
  if (found == keys_.end()) return std::nullopt;
  const Key key = *found;
  consoleKeyPlace_ = static_cast<std::size_t>(found - keys_.begin());
  keys_.erase(found);
  return key;
}

bool KeyQueue::swallowKeyAfterPause() {
  takeArrived();
  while (keys_.size() <= consoleKeyPlace_) {
    if (!keyboard_.waitForKey(std::nullopt)) return false;
    takeArrived();
  }
  keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(consoleKeyPlace_));
  return true;
}

}  // namespace quorvath::console
